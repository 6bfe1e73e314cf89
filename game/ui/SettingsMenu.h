#pragma once
// The settings: the graphics quality level from a drop-down and the look sensitivity from a
// slider. The sensitivity is shown, given to the player controller (when the scene has one) and
// kept in the preferences store under "Sensitivity" (an int); a defaults control restores quality
// level 4 and sensitivity 10.
#include "engine/scene/SceneObject.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class DropDownMy;
class PlayerControllerRigidbody;

class SettingsMenu : public engine::Component {
  ENGINE_COMPONENT(SettingsMenu)
 public:
  static void Reflect(engine::Reflector<SettingsMenu>& r);

  /// The quality drop-down; its entries are the engine's quality levels, lowest first.
  engine::Ref<DropDownMy> dropdown_graphic;
  /// Shows the current sensitivity.
  engine::Ref<engine::Text> sensitivity_value;
  /// Chooses the sensitivity.
  engine::Ref<engine::Slider> sensitivity_slider;
  /// Receives the sensitivity as its `camSpeed` (none in the main menu).
  engine::Ref<PlayerControllerRigidbody> player_controller;

  /// Quality level restored by DefaultSettings (the drop-down's fifth entry).
  static constexpr int kDefaultQuality = 4;
  /// Sensitivity restored by DefaultSettings.
  static constexpr float kDefaultSensitivity = 10.f;

  /// Puts the engine's quality level into the drop-down's `number` (the field only) and, when a
  /// sensitivity is stored, shows it, gives it to the player controller and sets the slider to it.
  void OnStart() override;

  /// Switches the engine's quality level; the renderer draws the next frame with it.
  void SetQualityLevel(int level);
  /// Shows `sensitivity`, gives it to the player controller and stores it truncated to an int; a
  /// value that is not finite is refused with a log line.
  void SetSensitivity(float sensitivity);
  /// Quality level 4 and sensitivity 10, shown, applied and stored.
  void DefaultSettings();
};

}  // namespace game
