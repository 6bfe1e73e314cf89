#include "game/ui/SettingsMenu.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/host/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/ui/DropDownMy.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SettingsMenu)

namespace {
const char* const kSensitivityKey = "Sensitivity";

/// `f` truncated toward zero, held within int range.
int TruncatedInt(float f) {
  const double t = std::trunc(double(f));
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
      .Method("SetQualityLevel", &SettingsMenu::SetQualityLevel)
      .Method("SetSensitivity", &SettingsMenu::SetSensitivity)
      .Method("DefaultSettings", &SettingsMenu::DefaultSettings);
}

void SettingsMenu::OnStart() {
  // Only the field: a drop-down created later (its screen first shown later) shows it then.
  if (dropdown_graphic) dropdown_graphic->number = GraphicsQuality::index();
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
  if (player_controller) player_controller->camSpeed = sensitivity;
  Preferences::SetInt(kSensitivityKey, TruncatedInt(sensitivity));
}

void SettingsMenu::DefaultSettings() {
  if (dropdown_graphic) dropdown_graphic->SetNumber(kDefaultQuality);
  SetSensitivity(kDefaultSensitivity);
  if (sensitivity_slider) sensitivity_slider->SetValue(kDefaultSensitivity);
}

}  // namespace game
