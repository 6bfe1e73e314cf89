#pragma once
// The in-game interface manager: builds the spawn menu's picture buttons, opens and closes the tool
// menu and the pause menu (Tab and Escape on the keyboard scheme), swaps the in-play interface
// groups for walking, driving and pausing, forwards the tool-mode choice to the tool gun and the
// save dialog's name to the scene writer, and leaves the map for the main menu.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Managers.h"
#include "game/core/Roles.h"
#include "game/ui/Category.h"

namespace engine {
class Camera;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class GameManager;
class RightPanel;
class SaveAndLoad;

class GUIManager : public engine::Component, public InterfaceManagerRole {
  ENGINE_COMPONENT(GUIManager)
 public:
  /// The driving state: on foot or driving (held in `controller_type`).
  using Controller_Type = ControllerType;
  static void Reflect(engine::Reflector<GUIManager>& r);

  /// The build index `Exit` leaves for: the main menu.
  static constexpr int kMenuBuildIndex = 1;

  /// The driving state; written only by ChangeController.
  Controller_Type controller_type = Controller_Type::Player;
  /// The scene writer that `Save` calls.
  engine::Ref<SaveAndLoad> saveAndLoad;
  /// The game manager; the operations below reach it through the registry instead.
  engine::Ref<GameManager> game_manager;
  /// The action panel: hidden while the tool menu is open, reset on pause and when driving.
  engine::Ref<RightPanel> right_panel;
  /// The spawn menu's contents, in display order.
  std::vector<Category> category;
  /// A camera for taking pictures of objects; nothing here reads it (the pictures are content).
  engine::Ref<engine::Camera> cameraScreen;
  /// Picture size for that camera, pixels; nothing here reads it.
  glm::vec2 sizeScreenshot{240.f, 240.f};
  /// The picture-button template: a raw image that also carries a button (and may carry a label).
  engine::Ref<engine::RawImage> rawImage;
  /// Shown in play, walking and driving; hidden while paused.
  std::vector<engine::Ref<engine::SceneObject>> additional_gui;
  /// The on-foot interface.
  std::vector<engine::Ref<engine::SceneObject>> play_gui;
  /// The driving interface.
  engine::Ref<engine::SceneObject> car_gui;
  /// The interface of a chair: a look pad and the stand-up button or the "E: stand up" line.
  engine::Ref<engine::SceneObject> seat_gui;
  /// The tool menu: spawn menu, tool-mode buttons, parameter panel and save dialog.
  engine::Ref<engine::SceneObject> toolsMenu;
  engine::Ref<engine::SceneObject> pauseMenu;
  /// Tool-gun settings panels; nothing here reads them.
  std::vector<engine::Ref<engine::Transform>> settings_toolgun;
  /// On-screen controls the keyboard scheme switches off: each image stops showing and catching
  /// pointers, and the element's children (its label) are hidden with it.
  std::vector<engine::Ref<engine::Image>> buttonsToHide;
  /// Interface parts only the keyboard scheme shows.
  std::vector<engine::Ref<engine::SceneObject>> objectsToActive;
  /// The keyboard hints panel.
  engine::Ref<engine::SceneObject> keyboardInfo;
  /// The save dialog's notice: what became of the last save, a refused name included.
  engine::Ref<engine::Text> save_notice;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  /// Builds one picture button per spawn-menu entry, category by category, into its sub-category's
  /// container; a click spawns a copy of the entry's template in front of the player.
  void GenerationObjectPictures();
  void SetupKeyboard();
  /// Opens (true) or closes (false) the tool menu.
  void ActiveToolMenu(bool open);
  /// The tool menu as a pause that keeps time running.
  void ToolMenu();
  /// Pauses or resumes, showing the pause menu while paused.
  void Pause();
  /// The tool gun's mode (a `ToolGun::Mode` number).
  void SetToolMode(int m);
  /// Has no effect (the category switcher shows the pages).
  void ChangeCategory(int) {}
  /// The save name typed into the save dialog.
  void SetFileName(std::string name) { file_save_name_ = std::move(name); }
  /// Saves the map's objects under the typed name (nothing without one), and shows what became of
  /// the save in the dialog: saved, the name refused, or the save failed.
  void Save();
  /// Switches the interface between walking and driving.
  void ChangeController(Controller_Type type) override;
  bool ToolMenuShown() const override { return Shown(toolsMenu); }
  void SitInChair() override;
  bool MenuCoversMap() const override { return Shown(toolsMenu) || Shown(pauseMenu); }
  /// True while the player sits in a chair (the driving state says Car for any seat).
  bool in_chair() const { return in_chair_; }
  Controller_Type DrivingState() const override { return controller_type; }
  /// Leaves for the main menu with normal time, asking for an interstitial on the way.
  void Exit();

  /// The save name last typed, or none until something is typed.
  const std::optional<std::string>& file_save_name() const { return file_save_name_; }

 private:
  bool in_chair_ = false;
  static void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
  }
  static void Show(const std::vector<engine::Ref<engine::SceneObject>>& list, bool shown) {
    for (auto& o : list) Show(o, shown);
  }
  static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->active_self(); }
  bool Paused() const;
  void ShowActionPanel(bool shown);
  void Notice(const std::string& text);
  std::optional<std::string> file_save_name_;
};

}  // namespace game
