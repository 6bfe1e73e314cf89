#pragma once
// Scenes by name or build index. A load requested during a frame happens at its end.
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneLoader {
 public:
  /// The build list from content/build.json: index 0 the start-up scene, 1 "Menu", then the maps.
  static const std::vector<std::string>& BuildList();
  static void SetBuildList(std::vector<std::string> scenes);
  /// Queues a scene change for the end of the current frame; false for an unknown scene.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int build_index);
  /// Loads at once (start-up, tests). False (with a log line) when the scene cannot be read.
  static bool LoadSceneNow(const std::string& name);
  static Scene& Active();
  static int BuildIndexOf(const std::string& name);
  /// Called by the frame function.
  static void ApplyPendingLoad();
  /// A control scheme forced over every scene's own setting ("pc" or "mobile"), or empty.
  static void SetControlOverride(std::string scheme);
  static const std::string& ControlOverride();
};

}  // namespace engine
