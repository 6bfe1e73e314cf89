#pragma once
// The main menu as the saves list's entries see it. The main menu manager (`MainMenuManager`) lives
// in the interface folder above this one; it plays the role below and registers itself here when
// it is created, so a click on a save's entry reaches its `LoadLevelFile`.
#include <string>

#include "engine/core/Object.h"

namespace game {

class MainMenuManager;

/// What the main menu manager does for the saves list.
class LevelFileRole {
 public:
  virtual ~LevelFileRole() = default;
  /// Stores `namesave` under the preferences key "Level" and opens the scene called `map`.
  virtual void LoadLevelFile(const std::string& namesave, const std::string& map) = 0;
};

class MainMenuLink {
 public:
  /// The manager of the current main menu (`MainMenuManager::Instance`), or null when there is none.
  static engine::Ref<MainMenuManager> Instance();
  /// Called by the main menu manager when it is created.
  static void SetInstance(engine::ObjectId manager);
  /// The living manager's LoadLevelFile; in a scene without one (the saves list's own test scene)
  /// it does what that operation does: "Level" <- namesave, then the scene `map` opens after this frame.
  static void LoadLevelFile(const std::string& namesave, const std::string& map);
  /// What LoadLevelFile does when no manager answers; the manager may call it for its own.
  static void StoreAndOpen(const std::string& namesave, const std::string& map);
};

}  // namespace game
