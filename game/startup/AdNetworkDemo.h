#pragma once
// A test panel for the second advertising network: switches for logging, test mode and
// confirmation, a button to initialise the network and buttons for each ad kind. It logs every
// report of the network. The game does not call it; scenes may place it.
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/services/AdNetworkListeners.h"

namespace engine {
class Toggle;
}

namespace game {

class AdNetworkDemo : public engine::Component,
                      public engine::AdPermissionListener,
                      public engine::AdBannerListener,
                      public engine::AdInterstitialListener,
                      public engine::AdSkippableVideoListener,
                      public engine::AdRewardedVideoListener {
  ENGINE_COMPONENT(AdNetworkDemo)
 public:
  static void Reflect(engine::Reflector<AdNetworkDemo>& r);

  /// The network's application key, 48 hexadecimal digits. A setting that comes with the build:
  /// left empty in the scene, it is taken from the build's advertising settings.
  std::string appKey;
  engine::Ref<engine::Toggle> LoggingToggle;
  engine::Ref<engine::Toggle> TestingToggle;
  engine::Ref<engine::Toggle> ConfirmToggle;

  /// Asks for the network's runtime permissions.
  void OnCreate() override;
  /// Stops the network's reports to this panel.
  void OnDestroy() override;

  /// Sets the sample profile and the switches, registers the panel and initialises the network.
  void Init();
  void showInterstitial();
  void showSkippableVideo();
  void showRewardedVideo();
  void showBanner();
  void showInterstitialOrVideo();
  void hideBanner();

  void WriteExternalStorageResponse(int result) override;
  void AccessCoarseLocationResponse(int result) override;
  void OnBannerLoaded() override;
  void OnBannerFailedToLoad() override;
  void OnBannerShown() override;
  void OnBannerClicked() override;
  void OnInterstitialLoaded() override;
  void OnInterstitialFailedToLoad() override;
  void OnInterstitialShown() override;
  void OnInterstitialClicked() override;
  void OnInterstitialClosed() override;
  void OnSkippableVideoLoaded() override;
  void OnSkippableVideoFailedToLoad() override;
  void OnSkippableVideoShown() override;
  void OnSkippableVideoClosed() override;
  void OnSkippableVideoFinished() override;
  void OnRewardedVideoLoaded() override;
  void OnRewardedVideoFailedToLoad() override;
  void OnRewardedVideoShown() override;
  void OnRewardedVideoClosed() override;
  void OnRewardedVideoFinished(double amount, const std::string& name) override;

 private:
  static bool IsOn(const engine::Ref<engine::Toggle>& toggle);
  bool registered_ = false;
};

}  // namespace game
