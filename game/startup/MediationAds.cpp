/*
 * Shows banner, interstitial and rewarded ads through one ad manager of the mediation SDK. Init
 * builds that manager and has to run first, because without it the show methods do nothing. The
 * manager, the current banner view and the last reward callback live in the engine context, so
 * every MediationAds component works on the same three.
 */
#include "game/startup/MediationAds.h"

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/MediationSdk.h"
#include "game/core/ClassInstance.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(MediationAds)

namespace {
struct MediationAdsState : ContextModule {
  std::shared_ptr<AdManager> manager;
  std::unique_ptr<BannerView> last_ad_view;
  Callback last_action;
};
MediationAdsState& S() { return EngineContext::Current().Get<MediationAdsState>(); }
}  // namespace

void MediationAds::Reflect(Reflector<MediationAds>& r) {
  r.Method("Init", &MediationAds::Init)
      .Method("ShowBanner", &MediationAds::ShowBanner)
      .Method("HideBanner", &MediationAds::HideBanner)
      .Method("ShowInterstitial", &MediationAds::ShowInterstitial);
}

MediationAds* MediationAds::instance() { return ClassInstance<MediationAds>::Get(); }
std::shared_ptr<AdManager>& MediationAds::_manager() { return S().manager; }
std::unique_ptr<BannerView>& MediationAds::_lastAdView() { return S().last_ad_view; }
Callback& MediationAds::_lastAction() { return S().last_action; }

void MediationAds::OnCreate() {
  // The first component stays the instance; later ones do not replace it.
  if (!instance()) ClassInstance<MediationAds>::Set(this);
  World::KeepAcrossScenes(scene_object());
}

void MediationAds::OnStart() {
  // Makes the SDK raise its events on the main thread, so the reward callback runs there.
  MediationSdk::Current().SetInvokeEventsOnMainThread(true);
}

void MediationAds::Init() {
  MediationSdk& sdk = MediationSdk::Current();
  const std::vector<std::string>& ids = sdk.ManagerIds();
  // Stopping here leaves the manager as it was, null on a first call.
  if (ids.empty()) {
    Log::Error("MediationAds: the advertising SDK has no manager identifier configured");
    return;
  }
  std::unique_ptr<AdManagerBuilder> builder = sdk.CreateManagerBuilder();
  builder->SetManagerId(ids[0]);
  _manager() = builder->Build();
  _manager()->SubscribeRewardedCompleted(_lastAction());
}

void MediationAds::ShowBanner(BannerPosition position) {
  // Removes the old banner first, so at most one view is held at a time.
  HideBanner();
  if (!_manager()) return;
  _lastAdView() = _manager()->CreateBannerView(BannerSize::Adaptive);
  _lastAdView()->SetPosition(position);
  _lastAdView()->Show();
}

void MediationAds::HideBanner() {
  if (!_lastAdView()) return;
  _lastAdView()->Hide();
  // Release has to come before reset, which destroys the view object.
  _lastAdView()->Release();
  _lastAdView().reset();
}

void MediationAds::ShowInterstitial() {
  if (_manager()) _manager()->ShowAd(AdKind::Interstitial);
}

void MediationAds::ShowRewarded(Callback complete) {
  // Without a manager the callback is dropped and not called, so a caller must not wait for it.
  if (!_manager()) return;
  // Must come before the assignment below, which overwrites the callback that is needed to
  // unsubscribe.
  if (_lastAction()) _manager()->UnsubscribeRewardedCompleted(_lastAction());
  _lastAction() = std::move(complete);
  _manager()->SubscribeRewardedCompleted(_lastAction());
  _manager()->ShowAd(AdKind::Rewarded);
}

}  // namespace game
