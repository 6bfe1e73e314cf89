/*
 * Marks the guide as opened in the preferences when it is created, and hides its hint then and
 * whenever the menu later finds that mark.
 */
#include "game/ui/QuickGuide.h"

#include "engine/host/Preferences.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(QuickGuide)

void QuickGuide::Reflect(Reflector<QuickGuide>& r) {
  r.Field("guidePanel", &QuickGuide::guidePanel)
      .Field("guideButton", &QuickGuide::guideButton)
      .Field("currentImage", &QuickGuide::currentImage)
      .Method("ActivePanel", &QuickGuide::ActivePanel)
      .Method("ChangeImage", &QuickGuide::ChangeImage);
}

void QuickGuide::OnCreate() {
  if (guideButton) guideButton->SetActive(false);
  Preferences::SetInt(kOpenedKey, 1);
}

void QuickGuide::HideHintIfOpenedBefore() {
  // A missing key reads as 0, so the hint stays until the guide has been created once.
  if (guideButton && Preferences::GetInt(kOpenedKey, 0) != 0) guideButton->SetActive(false);
}

void QuickGuide::ActivePanel(bool shown) {
  if (guidePanel) guidePanel->SetActive(shown);
}

void QuickGuide::ChangeImage(bool /*next*/) {}

}  // namespace game
