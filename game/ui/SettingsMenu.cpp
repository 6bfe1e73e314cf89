/*
 * Ties the settings controls to what is stored in PlayerSettings, GraphicsQuality and the
 * "Sensitivity" preference. OnStart first records the scene's own field of view and look
 * inversion, then ShowStored lays the stored values over them. The setters store a change and pass
 * it on to the camera, input manager, player or panel if the scene has one. DefaultSettings
 * forgets the stored values and runs ShowStored again, so start and reset share one path.
 */
#include "game/ui/SettingsMenu.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/host/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PlayerSettings.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/ui/DropDownMy.h"
#include "game/ui/HelpPanels.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SettingsMenu)

namespace {
const char* const kSensitivityKey = "Sensitivity";

/// `f` truncated toward zero, held within int range.
int TruncatedInt(float f) {
  // Converting a float outside int's range is undefined, so the limits are checked first, in
  // double, which holds both exactly. 12.7 gives 12 and -3.9 gives -3.
  const double t = std::trunc(double(f));
  // Written as a negated comparison so that NaN, which fails every ordering test, also ends here
  // and gives the lowest int.
  if (!(t > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  if (t >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(t);
}
}  // namespace

void SettingsMenu::Reflect(Reflector<SettingsMenu>& r) {
  r.Field("dropdown_graphic", &SettingsMenu::dropdown_graphic)
      .Field("sensitivity_value", &SettingsMenu::sensitivity_value)
      .Field("sensitivity_slider", &SettingsMenu::sensitivity_slider)
      .Field("player_controller", &SettingsMenu::player_controller)
      .Field("volume_slider", &SettingsMenu::volume_slider)
      .Field("volume_value", &SettingsMenu::volume_value)
      .Field("sound_toggle", &SettingsMenu::sound_toggle)
      .Field("fov_slider", &SettingsMenu::fov_slider)
      .Field("fov_value", &SettingsMenu::fov_value)
      .Field("invert_toggle", &SettingsMenu::invert_toggle)
      .Field("help_toggle", &SettingsMenu::help_toggle)
      .Field("frame_time_toggle", &SettingsMenu::frame_time_toggle)
      .Field("fullscreen_toggle", &SettingsMenu::fullscreen_toggle)
      .Field("view_camera", &SettingsMenu::view_camera)
      .Field("frame_time", &SettingsMenu::frame_time)
      .Field("help", &SettingsMenu::help)
      .Method("SetQualityLevel", &SettingsMenu::SetQualityLevel)
      .Method("SetSensitivity", &SettingsMenu::SetSensitivity)
      .Method("DefaultSettings", &SettingsMenu::DefaultSettings)
      .Method("SetVolume", &SettingsMenu::SetVolume)
      .Method("SetSoundOn", &SettingsMenu::SetSoundOn)
      .Method("SetFieldOfView", &SettingsMenu::SetFieldOfView)
      .Method("SetInvertLook", &SettingsMenu::SetInvertLook)
      .Method("SetShowHelp", &SettingsMenu::SetShowHelp)
      .Method("SetFrameTime", &SettingsMenu::SetFrameTime)
      .Method("SetFullscreen", &SettingsMenu::SetFullscreen);
}

namespace {
// Sets the control without a change event, so that showing a stored value does not count as the
// player choosing it.
void ShowToggle(const Ref<Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}
void ShowSlider(const Ref<Slider>& slider, const Ref<Text>& value, float v) {
  if (slider) slider->SetValueWithoutNotify(v);
  // The read-out is the nearest whole number, so 59.6 shows as 60, while the slider keeps the
  // exact value.
  if (value) value->SetText(IntText(int(std::lround(v))));
}
// Looked up on each use instead of being kept; callers test the result for null.
PlatformManager* Input() { return ScriptHelper::InputManager().Get(); }
}  // namespace

void SettingsMenu::ShowStored() {
  PlayerSettings::ApplySound();
  ShowSlider(volume_slider, volume_value, float(PlayerSettings::Volume()));
  ShowToggle(sound_toggle, PlayerSettings::SoundOn());
  // The scene's own value goes in as the fallback for when the player has chosen none.
  const float fov = PlayerSettings::FieldOfView(scene_fov_);
  if (view_camera) view_camera->fieldOfView = fov;
  ShowSlider(fov_slider, fov_value, fov);
  const bool inverted = PlayerSettings::InvertLook(scene_invert_);
  if (PlatformManager* input = Input()) input->inverseY = inverted;
  ShowToggle(invert_toggle, inverted);
  ShowToggle(help_toggle, PlayerSettings::ShowHelp());
  if (frame_time) frame_time->SetActive(PlayerSettings::FrameTime());
  ShowToggle(frame_time_toggle, PlayerSettings::FrameTime());
  ShowToggle(fullscreen_toggle, PlayerSettings::Fullscreen());
  // Switches off the toggle's whole scene object, not just the component.
  if (fullscreen_toggle && !PlayerSettings::FullscreenOffered()) fullscreen_toggle->scene_object()->SetActive(false);
}

void SettingsMenu::SetVolume(float percent) {
  // Rounding NaN or infinity to an integer has no defined value, so such input changes nothing.
  if (!std::isfinite(percent)) return;
  PlayerSettings::SetVolume(int(std::lround(percent)));
  // Reads the volume back from PlayerSettings, so the text shows what was kept and not the raw
  // slider value.
  if (volume_value) volume_value->SetText(IntText(PlayerSettings::Volume()));
}

void SettingsMenu::SetSoundOn(bool on) { PlayerSettings::SetSoundOn(on); }

void SettingsMenu::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  PlayerSettings::SetFieldOfView(degrees);
  // Read back because PlayerSettings holds the angle within its range; the camera must get the
  // kept value, not the requested one.
  const float fov = PlayerSettings::FieldOfView(scene_fov_);
  if (view_camera) view_camera->fieldOfView = fov;
  if (fov_value) fov_value->SetText(IntText(int(fov)));
}

void SettingsMenu::SetInvertLook(bool inverted) {
  PlayerSettings::SetInvertLook(inverted);
  if (PlatformManager* input = Input()) input->inverseY = inverted;
}

void SettingsMenu::SetShowHelp(bool shown) {
  PlayerSettings::SetShowHelp(shown);
  if (help) help->SetShown(shown);
}

void SettingsMenu::SetFrameTime(bool shown) {
  PlayerSettings::SetFrameTime(shown);
  if (frame_time) frame_time->SetActive(shown);
}

void SettingsMenu::SetFullscreen(bool on) { PlayerSettings::SetFullscreen(on); }

void SettingsMenu::OnStart() {
  // These must be taken before ShowStored overwrites the camera and the input manager. Taken
  // later, they would hold the player's choices, and DefaultSettings could not return to the
  // scene's own values.
  if (view_camera) scene_fov_ = view_camera->fieldOfView;
  if (PlatformManager* input = Input()) scene_invert_ = input->inverseY;
  ShowStored();
  // Only the field: a drop-down created later (its screen first shown later) shows it then.
  if (dropdown_graphic) dropdown_graphic->number = GraphicsQuality::index();
  // With no stored sensitivity, the slider, the read-out and the player keep what the scene gave
  // them.
  if (!Preferences::Has(kSensitivityKey)) return;
  const int n = Preferences::GetInt(kSensitivityKey);
  if (sensitivity_value) sensitivity_value->SetText(IntText(n));
  // The player gets the stored value itself: a slider that already shows it, or one on a panel
  // not shown yet, raises no value-changed event.
  if (player_controller) player_controller->camSpeed = float(n);
  if (sensitivity_slider) sensitivity_slider->SetValue(float(n));
}

void SettingsMenu::SetQualityLevel(int level) {
  GraphicsQuality::Set(level);
}

void SettingsMenu::SetSensitivity(float sensitivity) {
  if (!std::isfinite(sensitivity)) {
    Log::Warning("SettingsMenu: a sensitivity of " + FloatText(sensitivity) + " is ignored");
    return;
  }
  if (sensitivity_value) sensitivity_value->SetText(FloatText(sensitivity));
  // The player gets the full value for this run, but the store keeps a whole number: 7.8 is used
  // as 7.8 now and comes back as 7 at the next start.
  if (player_controller) player_controller->camSpeed = sensitivity;
  Preferences::SetInt(kSensitivityKey, TruncatedInt(sensitivity));
}

void SettingsMenu::DefaultSettings() {
  if (dropdown_graphic) dropdown_graphic->SetNumber(kDefaultQuality);
  // Called directly as well as moving the slider, since a slider already at 10 raises no event and
  // the player and the store would miss the reset.
  SetSensitivity(kDefaultSensitivity);
  if (sensitivity_slider) sensitivity_slider->SetValue(kDefaultSensitivity);
  // Has to come before ShowStored, which reads the settings back and would otherwise apply the old
  // ones again.
  PlayerSettings::ForgetAll();
  ShowStored();
  // ShowStored sets only the help toggle, so the panels themselves are told here.
  if (help) help->SetShown(PlayerSettings::ShowHelp());
}

}  // namespace game
