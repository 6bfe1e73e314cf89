/*
 * Drives the advertising SDK from a panel of toggles and buttons and logs what it reports.
 * Creation settles the application key and asks for permissions; Init then sends the profile and
 * options, registers this object as listener and initialises the ad kinds. The show and hide
 * methods pass straight to the current SDK and keep no state here. Results come back through the
 * listener methods, and OnDestroy takes the listeners away again.
 */
#include "game/startup/AdNetworkDemo.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/services/AdNetworkSdk.h"
#include "engine/services/AdvertisingSettings.h"
#include "engine/ui/Toggle.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(AdNetworkDemo)

void AdNetworkDemo::Reflect(Reflector<AdNetworkDemo>& r) {
  r.Field("appKey", &AdNetworkDemo::appKey)
      .Field("LoggingToggle", &AdNetworkDemo::LoggingToggle)
      .Field("TestingToggle", &AdNetworkDemo::TestingToggle)
      .Field("ConfirmToggle", &AdNetworkDemo::ConfirmToggle)
      .Method("Init", &AdNetworkDemo::Init)
      .Method("showInterstitial", &AdNetworkDemo::showInterstitial)
      .Method("showSkippableVideo", &AdNetworkDemo::showSkippableVideo)
      .Method("showRewardedVideo", &AdNetworkDemo::showRewardedVideo)
      .Method("showBanner", &AdNetworkDemo::showBanner)
      .Method("showInterstitialOrVideo", &AdNetworkDemo::showInterstitialOrVideo)
      .Method("hideBanner", &AdNetworkDemo::hideBanner);
}

// A toggle that is not set in the scene counts as off.
bool AdNetworkDemo::IsOn(const Ref<Toggle>& toggle) { return toggle && toggle->isOn(); }

void AdNetworkDemo::OnCreate() {
  if (appKey.empty()) appKey = AdvertisingSettings::Get().app_key;
  // The panel passes itself as listener; the answers arrive in the two Response methods below.
  AdNetworkSdk::Current().RequestPermissions(this);
}

void AdNetworkDemo::OnDestroy() {
  // Only Init registers the listeners. A panel that never ran it must leave them alone, since
  // clearing them could cut off another object's.
  if (!registered_) return;
  AdNetworkSdk& sdk = AdNetworkSdk::Current();
  sdk.SetBannerListener(nullptr);
  sdk.SetInterstitialListener(nullptr);
  sdk.SetSkippableVideoListener(nullptr);
  sdk.SetRewardedVideoListener(nullptr);
}

// Order matters here: profile, options and listeners are all in place before Initialize, so that
// its first requests and reports can already use them.
void AdNetworkDemo::Init() {
  AdNetworkSdk& sdk = AdNetworkSdk::Current();
  // Fixed sample values that only fill the fields; nothing here is read from the player.
  AdUserProfile profile;
  profile.user_id = "sample-player-0001";
  profile.age = 25;
  profile.birthday = "17/04/1999";
  profile.alcohol = AdHabit::Negative;
  profile.smoking = AdHabit::Neutral;
  profile.email = "player@example.com";
  profile.social_id_first = "sample-social-1";
  profile.social_id_second = "sample-social-2";
  profile.gender = AdGender::Other;
  profile.relation = AdRelation::Single;
  profile.interests = "physics, building, cars";
  profile.occupation = AdOccupation::Work;
  sdk.SetUserProfile(profile);

  // The toggles are read only at this point, so flipping one later has no effect until Init runs
  // again. An off toggle makes no call, so it does not switch an option back off.
  if (IsOn(LoggingToggle)) sdk.SetLogging(true);
  if (IsOn(TestingToggle)) sdk.SetTesting(true);
  if (IsOn(ConfirmToggle)) sdk.Confirm(AdNetworkSdk::kSkippableVideo);

  sdk.SetBannerListener(this);
  sdk.SetInterstitialListener(this);
  sdk.SetSkippableVideoListener(this);
  sdk.SetRewardedVideoListener(this);
  // Tells OnDestroy that there are listeners to clear.
  registered_ = true;
  sdk.DisableWriteExternalStoragePermissionCheck();
  // The kinds are bit flags joined into one mask. A kind that gets a show button on this panel
  // should be listed here as well.
  sdk.Initialize(appKey, AdNetworkSdk::kInterstitial | AdNetworkSdk::kSkippableVideo | AdNetworkSdk::kBanner |
                             AdNetworkSdk::kRewardedVideo);
}

void AdNetworkDemo::showInterstitial() { AdNetworkSdk::Current().Show(AdNetworkSdk::kInterstitial); }
void AdNetworkDemo::showSkippableVideo() { AdNetworkSdk::Current().Show(AdNetworkSdk::kSkippableVideo); }
void AdNetworkDemo::showRewardedVideo() { AdNetworkSdk::Current().Show(AdNetworkSdk::kRewardedVideo); }
// Showing names a position, bottom, while Initialize and hideBanner name the banner kind itself.
void AdNetworkDemo::showBanner() { AdNetworkSdk::Current().Show(AdNetworkSdk::kBannerBottom); }
// Hands over both kinds in one mask; the panel itself does not choose between them.
void AdNetworkDemo::showInterstitialOrVideo() {
  AdNetworkSdk::Current().Show(AdNetworkSdk::kInterstitial | AdNetworkSdk::kSkippableVideo);
}
void AdNetworkDemo::hideBanner() { AdNetworkSdk::Current().Hide(AdNetworkSdk::kBanner); }

// Zero means granted, as in Android's permission results; any other value is logged as refused.
void AdNetworkDemo::WriteExternalStorageResponse(int result) {
  Log::Info(result == 0 ? "WRITE_EXTERNAL_STORAGE permission granted" : "WRITE_EXTERNAL_STORAGE permission grant refused");
}
void AdNetworkDemo::AccessCoarseLocationResponse(int result) {
  Log::Info(result == 0 ? "ACCESS_COARSE_LOCATION permission granted" : "ACCESS_COARSE_LOCATION permission grant refused");
}

// The reports from here on only write to the log: a failed load is not retried, and no report
// changes the panel's state.
void AdNetworkDemo::OnBannerLoaded() { Log::Info("Banner loaded"); }
void AdNetworkDemo::OnBannerFailedToLoad() { Log::Info("Banner failed"); }
void AdNetworkDemo::OnBannerShown() { Log::Info("Banner opened"); }
void AdNetworkDemo::OnBannerClicked() { Log::Info("banner clicked"); }
void AdNetworkDemo::OnInterstitialLoaded() { Log::Info("Interstitial loaded"); }
void AdNetworkDemo::OnInterstitialFailedToLoad() { Log::Info("Interstitial failed"); }
void AdNetworkDemo::OnInterstitialShown() { Log::Info("Interstitial opened"); }
void AdNetworkDemo::OnInterstitialClicked() { Log::Info("Interstitial clicked"); }
void AdNetworkDemo::OnInterstitialClosed() { Log::Info("Interstitial closed"); }
void AdNetworkDemo::OnSkippableVideoLoaded() { Log::Info("Skippable Video loaded"); }
void AdNetworkDemo::OnSkippableVideoFailedToLoad() { Log::Info("Skippable Video failed"); }
void AdNetworkDemo::OnSkippableVideoShown() { Log::Info("Skippable Video opened"); }
void AdNetworkDemo::OnSkippableVideoClosed() { Log::Info("Skippable Video closed"); }
void AdNetworkDemo::OnSkippableVideoFinished() { Log::Info("Skippable Video finished"); }
void AdNetworkDemo::OnRewardedVideoLoaded() { Log::Info("Rewarded Video loaded"); }
void AdNetworkDemo::OnRewardedVideoFailedToLoad() { Log::Info("Rewarded Video failed"); }
void AdNetworkDemo::OnRewardedVideoShown() { Log::Info("Rewarded Video opened"); }
void AdNetworkDemo::OnRewardedVideoClosed() { Log::Info("Rewarded Video closed"); }
// The amount is narrowed to float just for the log text. No reward is paid out here.
void AdNetworkDemo::OnRewardedVideoFinished(double amount, const std::string& name) {
  Log::Info("Rewarded Video Reward: " + FloatText(static_cast<float>(amount)) + " " + name);
}

}  // namespace game
