#pragma once
// The settings: the graphics quality level from a drop-down and the look sensitivity from a
// slider. The sensitivity is shown, given to the player controller (when the scene has one) and
// kept in the preferences store under "Sensitivity" (an int); a defaults control restores quality
// level 4 and sensitivity 10. Beside them, the player's other settings (game/core/PlayerSettings):
// the master volume and sound on or off, the field of view, inverted look, the help panels, the
// frame-time read-out and, on the desktop, full screen; each control shows the stored value when
// the menu starts, applies a change at once and keeps it. Any control may be missing from a menu.
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class DropDownMy;
class HelpPanels;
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

  /// The master volume (percent) and its read-out.
  engine::Ref<engine::Slider> volume_slider;
  engine::Ref<engine::Text> volume_value;
  engine::Ref<engine::Toggle> sound_toggle;
  /// The field of view (degrees) and its read-out.
  engine::Ref<engine::Slider> fov_slider;
  engine::Ref<engine::Text> fov_value;
  engine::Ref<engine::Toggle> invert_toggle;
  engine::Ref<engine::Toggle> help_toggle;
  engine::Ref<engine::Toggle> frame_time_toggle;
  /// Hidden where full screen is not the player's to choose (its row with it).
  engine::Ref<engine::Toggle> fullscreen_toggle;
  /// The view whose field of view is set (none in the main menu).
  engine::Ref<engine::Camera> view_camera;
  /// The frame-time read-out shown or hidden (none in the main menu).
  engine::Ref<engine::SceneObject> frame_time;
  /// The help panels shown or shrunk (none in the main menu).
  engine::Ref<HelpPanels> help;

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
  /// Quality level 4 and sensitivity 10, shown, applied and stored; every other setting back to
  /// its default (the field of view and inverted look to the scene's own), shown and applied.
  void DefaultSettings();

  /// Master volume in percent (0..100).
  void SetVolume(float percent);
  void SetSoundOn(bool on);
  /// Field of view in degrees (kept within PlayerSettings' range).
  void SetFieldOfView(float degrees);
  void SetInvertLook(bool inverted);
  void SetShowHelp(bool shown);
  void SetFrameTime(bool shown);
  void SetFullscreen(bool on);

 private:
  /// Applies every stored setting and shows it on the controls (raising no change events).
  void ShowStored();
  float scene_fov_ = 70.f;
  bool scene_invert_ = false;
};

}  // namespace game
