/*
 * Carries out banner requests by creating, moving, hiding or destroying a placeholder strip. Each
 * request first passes through Usable, which records it and refuses it once the view is released.
 * The first Show creates the strip, so a position set earlier is just stored until then.
 */
#include "engine/services/internal/LocalBannerView.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/World.h"
#include "engine/services/LocalMediationSdk.h"
#include "engine/services/PlaceholderAd.h"

namespace engine {

LocalBannerView::~LocalBannerView() {
  // A view dropped without Release takes its strip with it (except while everything is torn down).
  if (!EngineContext::Current().resetting())
    if (PlaceholderAd* strip = strip_.Get()) World::Destroy(strip->scene_object());
}

bool LocalBannerView::Usable(const char* what) {
  // Refused calls are recorded too: a view named "x" shown after release adds "x: show ignored:
  // released".
  LocalMediationSdk::Get().record().Add(name_ + ": " + what + (released_ ? " ignored: released" : ""));
  return !released_;
}

void LocalBannerView::SetPosition(BannerPosition position) {
  if (!Usable(("position " + EnumName(position)).c_str())) return;
  position_ = position;
  if (PlaceholderAd* strip = strip_.Get()) strip->SetBannerPosition(position);
}

void LocalBannerView::Show() {
  if (!Usable("show")) return;
  if (PlaceholderAd* strip = strip_.Get()) {
    // Hide only deactivates the strip, so a later Show wakes the same object.
    strip->scene_object()->SetActive(true);
    return;
  }
  strip_ = PlaceholderAd::OpenBanner("Banner \xC2\xB7 placeholder advertisement", position_);
}

void LocalBannerView::Hide() {
  if (!Usable("hide")) return;
  if (PlaceholderAd* strip = strip_.Get()) strip->scene_object()->SetActive(false);
}

void LocalBannerView::Release() {
  if (!Usable("release")) return;
  released_ = true;
  if (PlaceholderAd* strip = strip_.Get()) World::Destroy(strip->scene_object());
  strip_ = nullptr;
}

}  // namespace engine
