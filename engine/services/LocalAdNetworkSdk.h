#pragma once
// The advertising network's SDK of every run that has no platform SDK: no network. It records and
// logs what the game asks for, answers permission requests at once, loads the kinds it was
// initialised with after a short delay in game time (or fails, or never does, as set), shows
// placeholder cards for interstitials and videos and a strip for the banner, and reports each
// step to the registered listeners. It lives in the engine context.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/services/AdNetworkSdk.h"
#include "engine/services/LocalAdService.h"

namespace engine {

class PlaceholderAd;

class LocalAdNetworkSdk final : public AdNetworkSdk, public LocalAdService {
 public:
  /// The local SDK of the engine context.
  static LocalAdNetworkSdk& Get();
  LocalAdNetworkSdk();

  /// The answers to the two permission requests (0 granted).
  int write_storage_answer = 0;
  int coarse_location_answer = 0;
  /// The reward of a rewarded video watched to its end.
  double reward_amount = 10;
  std::string reward_name = "coins";

  /// The kinds loaded (bit flags).
  int loaded_kinds() const { return loaded_; }
  const AdUserProfile& profile() const { return profile_; }
  bool logging() const { return logging_; }
  bool testing() const { return testing_; }
  int confirmed_kinds() const { return confirmed_; }
  bool storage_permission_check() const { return storage_check_; }
  /// The placeholder card or banner strip on screen, or null.
  PlaceholderAd* card() const;
  PlaceholderAd* banner() const;

  void RequestPermissions(AdPermissionListener* listener) override;
  void SetUserProfile(const AdUserProfile& profile) override;
  void SetLogging(bool on) override;
  void SetTesting(bool on) override;
  void Confirm(int kinds) override;
  void SetBannerListener(AdBannerListener* listener) override;
  void SetInterstitialListener(AdInterstitialListener* listener) override;
  void SetSkippableVideoListener(AdSkippableVideoListener* listener) override;
  void SetRewardedVideoListener(AdRewardedVideoListener* listener) override;
  void DisableWriteExternalStoragePermissionCheck() override;
  void Initialize(const std::string& app_key, int kinds) override;
  bool Show(int kinds) override;
  void Hide(int kinds) override;

 private:
  template <class Listener>
  void SetListener(Listener*& slot, Listener* listener, const char* which);
  void Loaded(int kinds, bool success);
  bool ShowBanner();
  void ShowCard(int kind);
  void CardClosed(int kind, bool watched);

  AdUserProfile profile_;
  bool logging_ = false, testing_ = false, storage_check_ = true;
  int confirmed_ = 0;
  int loaded_ = 0;
  AdBannerListener* banner_listener_ = nullptr;
  AdInterstitialListener* interstitial_listener_ = nullptr;
  AdSkippableVideoListener* skippable_listener_ = nullptr;
  AdRewardedVideoListener* rewarded_listener_ = nullptr;
  Ref<PlaceholderAd> card_;
  Ref<PlaceholderAd> banner_;
};

}  // namespace engine
