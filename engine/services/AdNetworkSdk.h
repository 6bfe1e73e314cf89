#pragma once
// The second advertising network's SDK, used only by a test panel: permissions, the player's
// profile, logging and test switches, listeners, initialisation with the application key and a
// set of ad kinds, and showing and hiding ads by kind. A platform build installs its SDK with
// Install; every other run talks to the local one (LocalAdNetworkSdk). The installed SDK lives in
// the engine context.
#include <memory>
#include <string>

#include "engine/services/AdNetworkListeners.h"
#include "engine/services/AdUserProfile.h"

namespace engine {

class AdNetworkSdk {
 public:
  /// Ad kinds, bit flags combined with |.
  static constexpr int kInterstitial = 1;
  static constexpr int kSkippableVideo = 2;
  static constexpr int kBanner = 4;
  static constexpr int kBannerBottom = 8;
  static constexpr int kRewardedVideo = 128;

  virtual ~AdNetworkSdk() = default;

  /// The SDK of this run: the installed one, else the local one.
  static AdNetworkSdk& Current();
  /// Makes `sdk` the SDK of this run until the next reset; null goes back to the local one.
  static void Install(std::unique_ptr<AdNetworkSdk> sdk);

  /// Asks for the runtime permissions the network wants; the answers go to `listener`.
  virtual void RequestPermissions(AdPermissionListener* listener) = 0;
  virtual void SetUserProfile(const AdUserProfile& profile) = 0;
  /// The network's own diagnostic lines.
  virtual void SetLogging(bool on) = 0;
  /// Test ads only.
  virtual void SetTesting(bool on) = 0;
  /// Lets an ad kind that needs the player's confirmation show without it.
  virtual void Confirm(int kinds) = 0;
  /// Listeners of each ad kind; null stops the reports.
  virtual void SetBannerListener(AdBannerListener* listener) = 0;
  virtual void SetInterstitialListener(AdInterstitialListener* listener) = 0;
  virtual void SetSkippableVideoListener(AdSkippableVideoListener* listener) = 0;
  virtual void SetRewardedVideoListener(AdRewardedVideoListener* listener) = 0;
  /// Stops the network from checking the external-storage permission itself.
  virtual void DisableWriteExternalStoragePermissionCheck() = 0;
  /// Starts the network with the application key (48 hexadecimal digits) for a set of ad kinds.
  virtual void Initialize(const std::string& app_key, int kinds) = 0;
  /// Shows an ad of one of the kinds; false when none of them is loaded.
  virtual bool Show(int kinds) = 0;
  /// Hides the ads of the kinds (banners).
  virtual void Hide(int kinds) = 0;
};

}  // namespace engine
