#pragma once
// The main menu: switches between its four screens (main, map choice, saves, information), opens
// maps (an empty one, or one whose save the loader rebuilds; the choice travels in the preferences
// key "Level"), shows the panels that differ in the browser build, asks for an interstitial and
// opens the two web pages of content/settings/links.json.
#include <string>

#include "engine/scene/SceneObject.h"

namespace game {

class QuickGuide;
class SavesList;

class MainMenuManager : public engine::Component {
  ENGINE_COMPONENT(MainMenuManager)
 public:
  static void Reflect(engine::Reflector<MainMenuManager>& r);

  /// The manager of the running main menu (null when no menu scene is running).
  static MainMenuManager* Instance();

  /// The main screen.
  engine::Ref<engine::SceneObject> main_menu;
  /// The map-choice screen.
  engine::Ref<engine::SceneObject> load_menu;
  /// The saves screen with the saves list.
  engine::Ref<engine::SceneObject> saves_menu;
  /// The information screen.
  engine::Ref<engine::SceneObject> info_menu;
  /// The privacy-policy control; shown except in the browser build.
  engine::Ref<engine::SceneObject> privacyPolicy;
  /// The panel shown only in the browser build (the full version's offer).
  engine::Ref<engine::SceneObject> webGLVersion;
  /// The menu's quick guide.
  engine::Ref<QuickGuide> quickGuide;

  void OnCreate() override;

  /// Shows the main screen alone.
  void MainMenu();
  /// Shows the map-choice screen alone.
  void LoadMenu();
  /// Shows the saves screen alone and lists the saves afresh.
  void SavesMenu();
  /// Shows the information screen alone.
  void InfoMenu();
  /// Opens the map scene `map` to rebuild the save `namesave` (a file name in the save folder,
  /// extension included) there: stores it under "Level", then asks for the scene.
  void LoadLevelFile(const std::string& namesave, const std::string& map);
  /// Opens the map scene `map` empty: stores "" under "Level", then asks for the scene.
  void LoadLevelEmptry(std::string map);
  /// Asks the advertising hook for an interstitial ("Relakma.Instance Null" in the log without one).
  void ShowInterstitial();
  /// Opens the store page of the full version.
  void OpenURLFullVersion();
  /// Opens the privacy-policy page.
  void OpenPrivacyPolicy();

  /// The saves list on the manager's own object (taken when the manager is created).
  SavesList* savesList() const;

 private:
  void ShowOnly(const engine::Ref<engine::SceneObject>& screen);
  engine::Ref<SavesList> saves_list_;
};

}  // namespace game
