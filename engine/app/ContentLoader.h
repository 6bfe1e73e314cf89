#pragma once
// Builds scenes and templates from the JSON files under content/ (format in docs/CONTENT.md).
// A damaged or mistyped file is a log line naming the file and line; the loader never throws.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;
class Transform;

class ContentLoader {
 public:
  /// Reads content/scenes/<name>.json into a new live scene (its objects wake when the caller's
  /// LifecycleBatch ends). Null when the file is missing or unreadable.
  static std::unique_ptr<Scene> LoadScene(const std::string& name);
  /// A scene document given as text (`file` names it in messages), as LoadScene reads one.
  static std::unique_ptr<Scene> LoadSceneText(const std::string& name, const std::string& text,
                                              const std::string& file);
  /// Reads content/templates/<name>.json into the template store; null on failure.
  static SceneObject* LoadTemplate(const std::string& name);
  /// Reads content/build.json: the build list and the layer names. False when it cannot.
  static bool LoadBuildSettings();
  /// Builds objects from JSON text into a scene (under `parent` when given); `file` names the
  /// source in messages. Returns the first root built, or null when nothing could be built.
  static SceneObject* BuildObjects(const std::string& text, const std::string& file, Scene& scene,
                                   Transform* parent = nullptr);

  /// Problems found in content since start-up (unknown keys, wrong types, missing references).
  static int ErrorCount();
  static void ResetErrorCount();

  static std::string ScenePath(const std::string& name);
  static std::string TemplatePath(const std::string& name);
  /// Whether a name can name a template: the file's path under templates/ without ".json", its
  /// folders separated by '/' ("map/HUD"), no part empty or holding ".." or a backslash.
  static bool IsTemplateName(std::string_view name);
};

}  // namespace engine
