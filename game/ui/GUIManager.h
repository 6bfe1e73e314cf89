#pragma once
// The in-game interface manager: which interface groups show while walking, driving, in the tool
// menu and paused; keyboard set-up; Tab and Escape on the keyboard scheme; leaving the map.
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/scene/Managers.h"

namespace engine {
class Image;
}

namespace game {

class GUIManager : public engine::Component,
                   public DrivingStateRole,
                   public DrivingSwitchRole,
                   public ToolMenuRole {
  ENGINE_COMPONENT(GUIManager)
 public:
  /// The driving state: on foot or driving (held in `controller_type`).
  using Controller_Type = ControllerType;
  static void Reflect(engine::Reflector<GUIManager>& r);

  /// Shown in play, walking and driving; hidden while paused.
  std::vector<engine::Ref<engine::GameObject>> additional_gui;
  /// The on-foot interface.
  std::vector<engine::Ref<engine::GameObject>> play_gui;
  /// The driving interface.
  engine::Ref<engine::GameObject> car_gui;
  engine::Ref<engine::GameObject> toolsMenu;
  engine::Ref<engine::GameObject> pauseMenu;
  /// On-screen controls the keyboard scheme switches off: each image stops showing and catching
  /// pointers, and the element's children (its label) are hidden with it.
  std::vector<engine::Ref<engine::Image>> buttonsToHide;
  /// Interface parts only the keyboard scheme shows.
  std::vector<engine::Ref<engine::GameObject>> objectsToActive;
  /// The keyboard hints panel.
  engine::Ref<engine::GameObject> keyboardInfo;

  void Start() override;
  void Update() override;

  void SetupKeyboard();
  /// Opens (true) or closes (false) the tool menu.
  void ActiveToolMenu(bool open);
  /// The tool menu as a pause that keeps time running.
  void ToolMenu();
  /// Pauses or resumes, showing the pause menu while paused.
  void Pause();
  /// Switches the interface between walking and driving.
  void ChangeController(Controller_Type type) override;
  bool ToolMenuShown() const override { return toolsMenu && toolsMenu->active_self(); }
  /// The save name typed into the save dialog.
  void SetFileName(std::string name) { file_save_name_ = std::move(name); }
  /// Leaves for the main menu with normal time.
  void Exit();

 private:
  static void Show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
  }
  static void Show(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
    for (auto& o : list) Show(o, shown);
  }
  bool IsPc() const;
  bool Paused() const;
  std::string file_save_name_;
};

}  // namespace game

