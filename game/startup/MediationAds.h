#pragma once
// A general wrapper of the mediation SDK (banner, interstitial, rewarded ad) that the game does
// not call; scenes may place it for their buttons. Its state is class-wide and kept in the engine
// context, so it survives scene changes and a reset clears it. Everything waits for Init to build
// the manager.
#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/services/AdManager.h"

namespace game {

class MediationAds : public engine::Component {
  ENGINE_COMPONENT(MediationAds)
 public:
  static void Reflect(engine::Reflector<MediationAds>& r);

  /// The first instance created.
  static MediationAds* instance();
  /// The SDK's manager, empty until Init.
  static std::shared_ptr<engine::AdManager>& _manager();
  /// The banner on screen, or empty.
  static std::unique_ptr<engine::BannerView>& _lastAdView();
  /// The handler currently subscribed to rewarded-ad completion.
  static engine::Callback& _lastAction();

  void OnCreate() override;
  void OnStart() override;

  /// Builds the manager and starts its initialisation (without a listener).
  void Init();
  /// Shows an adaptive banner at a screen position, replacing the one shown before.
  void ShowBanner(engine::BannerPosition position);
  void HideBanner();
  void ShowInterstitial();
  /// Shows a rewarded ad; `complete` runs when one has been watched to its end. Only the latest
  /// callback stays subscribed.
  void ShowRewarded(engine::Callback complete);
};

}  // namespace game
