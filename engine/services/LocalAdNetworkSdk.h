#pragma once
// The advertising network's SDK of every run that has no platform SDK: no network. It records and
// logs what the game asks for, answers permission requests at once, loads the kinds it was
// initialised with after a short delay in game time (or fails, or never does, as set), shows
// placeholder cards for interstitials and videos and a strip for the banner, and reports each
// step to the registered listeners. It lives in the engine context.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/EngineSystem.h"
#include "engine/services/AdNetworkSdk.h"
#include "engine/services/GameTimers.h"
#include "engine/services/LocalInitOutcome.h"
#include "engine/services/ServiceRecord.h"

namespace engine {

class PlaceholderAd;

class LocalAdNetworkSdk final : public AdNetworkSdk, public EngineSystem, public ContextModule {
 public:
  /// The local SDK of the engine context (joins the frame on first use).
  static LocalAdNetworkSdk& Get();
  LocalAdNetworkSdk();

  /// Seconds of game time from Initialize to the load reports.
  float init_seconds = 0.5f;
  LocalInitOutcome init_outcome = LocalInitOutcome::Success;
  /// Seconds of real time a placeholder interstitial or video stays up unless closed first.
  float card_seconds = 2.5f;
  /// The answers to the two permission requests (0 granted).
  int write_storage_answer = 0;
  int coarse_location_answer = 0;
  /// The reward of a rewarded video watched to its end.
  double reward_amount = 10;
  std::string reward_name = "coins";

  /// Everything asked and reported, in order, one line each.
  const std::vector<std::string>& records() const { return record_.lines(); }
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

  /// Runs the load reports that are due.
  void LateFrame() override;

 private:
  void Loaded(int kinds, bool success);
  bool ShowBanner();
  void ShowCard(int kind);
  void CardClosed(int kind, bool watched);

  ServiceRecord record_{"ad network (local)"};
  GameTimers timers_;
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
