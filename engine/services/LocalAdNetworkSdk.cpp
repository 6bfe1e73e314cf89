/*
 * Plays an advertising network through bit masks of ad kinds. Initialize schedules a report,
 * Loaded adds the kinds to loaded_ and tells their listeners, and Show then opens the banner strip
 * or one card of a loaded kind. A card's end comes back through CardClosed, which frees the slot
 * and reports the result. Both delayed paths find the SDK again through Get() instead of holding a
 * pointer to it.
 */
#include "engine/services/LocalAdNetworkSdk.h"

#include "engine/core/EngineContext.h"
#include "engine/scene/World.h"
#include "engine/services/AdvertisingSettings.h"
#include "engine/services/PlaceholderAd.h"

namespace engine {
namespace {
constexpr int kAnyBanner = AdNetworkSdk::kBanner | AdNetworkSdk::kBannerBottom;
std::string Kinds(int kinds) { return "kinds " + std::to_string(kinds); }
const char* OnOff(bool on) { return on ? "on" : "off"; }
}  // namespace

LocalAdNetworkSdk& LocalAdNetworkSdk::Get() { return EngineContext::Current().Get<LocalAdNetworkSdk>(); }

LocalAdNetworkSdk::LocalAdNetworkSdk() : LocalAdService("ad network (local)") {}

PlaceholderAd* LocalAdNetworkSdk::card() const { return card_.Get(); }
PlaceholderAd* LocalAdNetworkSdk::banner() const { return banner_.Get(); }

// Both answers arrive before this returns, storage first, so the listener must be ready when it is
// passed in.
void LocalAdNetworkSdk::RequestPermissions(AdPermissionListener* listener) {
  record_.Add("permissions requested; answers: external storage " + std::to_string(write_storage_answer) +
              ", coarse location " + std::to_string(coarse_location_answer));
  if (!listener) return;
  listener->WriteExternalStorageResponse(write_storage_answer);
  listener->AccessCoarseLocationResponse(coarse_location_answer);
}

void LocalAdNetworkSdk::SetUserProfile(const AdUserProfile& profile) {
  profile_ = profile;
  record_.Add("user profile: " + profile.user_id + ", age " + std::to_string(profile.age));
}

void LocalAdNetworkSdk::SetLogging(bool on) {
  logging_ = on;
  record_.Add(std::string("logging ") + OnOff(on));
}

void LocalAdNetworkSdk::SetTesting(bool on) {
  testing_ = on;
  record_.Add(std::string("test mode ") + OnOff(on));
}

void LocalAdNetworkSdk::Confirm(int kinds) {
  confirmed_ |= kinds;
  record_.Add("confirmed " + Kinds(kinds));
}

// Shared by the four setters: `slot` is the member to overwrite, so a new listener replaces the
// old one. The pointer is not owned; the listener must outlive its registration.
template <class Listener>
void LocalAdNetworkSdk::SetListener(Listener*& slot, Listener* listener, const char* which) {
  slot = listener;
  record_.Add(std::string(which) + " listener " + (listener ? "set" : "cleared"));
}

void LocalAdNetworkSdk::SetBannerListener(AdBannerListener* l) { SetListener(banner_listener_, l, "banner"); }
void LocalAdNetworkSdk::SetInterstitialListener(AdInterstitialListener* l) {
  SetListener(interstitial_listener_, l, "interstitial");
}
void LocalAdNetworkSdk::SetSkippableVideoListener(AdSkippableVideoListener* l) {
  SetListener(skippable_listener_, l, "skippable video");
}
void LocalAdNetworkSdk::SetRewardedVideoListener(AdRewardedVideoListener* l) {
  SetListener(rewarded_listener_, l, "rewarded video");
}

void LocalAdNetworkSdk::DisableWriteExternalStoragePermissionCheck() {
  storage_check_ = false;
  record_.Add("external storage permission check off");
}

void LocalAdNetworkSdk::Initialize(const std::string& app_key, int kinds) {
  if (!AdvertisingSettings::IsAppKey(app_key)) {
    record_.Add("initialise refused: the application key is not 48 hexadecimal digits");
    return;
  }
  // Only the last six characters are recorded, not the whole key. The check above has to come
  // first: on a key shorter than six the subtraction would wrap and substr would throw.
  record_.Add("initialise with the key ending " + app_key.substr(app_key.size() - 6) + ", " + Kinds(kinds));
  ScheduleInit([kinds](bool success) { Get().Loaded(kinds, success); });
}

// loaded_ changes before the listeners run, so one that calls Show from its loaded callback finds
// its kind there. A failure leaves kinds loaded earlier in place.
void LocalAdNetworkSdk::Loaded(int kinds, bool success) {
  if (success) loaded_ |= kinds;
  record_.Add((success ? "loaded " : "failed to load ") + Kinds(kinds));
  if ((kinds & kAnyBanner) && banner_listener_)
    success ? banner_listener_->OnBannerLoaded() : banner_listener_->OnBannerFailedToLoad();
  if ((kinds & kInterstitial) && interstitial_listener_)
    success ? interstitial_listener_->OnInterstitialLoaded() : interstitial_listener_->OnInterstitialFailedToLoad();
  if ((kinds & kSkippableVideo) && skippable_listener_)
    success ? skippable_listener_->OnSkippableVideoLoaded() : skippable_listener_->OnSkippableVideoFailedToLoad();
  if ((kinds & kRewardedVideo) && rewarded_listener_)
    success ? rewarded_listener_->OnRewardedVideoLoaded() : rewarded_listener_->OnRewardedVideoFailedToLoad();
}

bool LocalAdNetworkSdk::Show(int kinds) {
  record_.Add("show " + Kinds(kinds));
  // Banner bits win: a mask with a banner and a video shows the banner alone and ignores the rest.
  if (kinds & kAnyBanner) return ShowBanner();
  if (card_) {
    record_.Add("show refused: another ad is on screen");
    return false;
  }
  // The first kind in this order that is both asked for and loaded is shown: with interstitial and
  // rewarded video asked for and only the latter loaded, the rewarded card opens. The loaded bit
  // stays set, so the kind can be shown again.
  for (int kind : {kInterstitial, kSkippableVideo, kRewardedVideo}) {
    if ((kinds & kind) && (loaded_ & kind)) {
      ShowCard(kind);
      return true;
    }
  }
  record_.Add("show refused: nothing of " + Kinds(kinds) + " is loaded");
  return false;
}

bool LocalAdNetworkSdk::ShowBanner() {
  if (!(loaded_ & kAnyBanner)) {
    record_.Add("show refused: no banner is loaded");
    return false;
  }
  if (PlaceholderAd* strip = banner_.Get())
    strip->scene_object()->SetActive(true);
  else
    banner_ = PlaceholderAd::OpenBanner("Banner \xC2\xB7 placeholder from the test network", BannerPosition::BottomCenter);
  record_.Add("banner shown");
  if (banner_listener_) banner_listener_->OnBannerShown();
  return true;
}

void LocalAdNetworkSdk::ShowCard(int kind) {
  const char* title = kind == kInterstitial ? "Advertisement" : kind == kSkippableVideo ? "Video advertisement" : "Rewarded video";
  const char* detail = kind == kInterstitial     ? "A placeholder interstitial from the test network."
                       : kind == kSkippableVideo ? "A placeholder video: Close skips it."
                                                 : "A placeholder rewarded video. Let it run to the end to earn the reward.";
  // card_ is set before the shown callbacks below, so a Show for another card from inside one is
  // refused.
  card_ = PlaceholderAd::OpenCard(title, detail, card_seconds, [kind](bool watched) { Get().CardClosed(kind, watched); });
  record_.Add("shown " + Kinds(kind));
  if (kind == kInterstitial && interstitial_listener_) interstitial_listener_->OnInterstitialShown();
  if (kind == kSkippableVideo && skippable_listener_) skippable_listener_->OnSkippableVideoShown();
  if (kind == kRewardedVideo && rewarded_listener_) rewarded_listener_->OnRewardedVideoShown();
}

// card_ is emptied first so that a listener may show the next card from its closed callback.
// Finished comes before closed, and only for a video that ran out; the listener is tested again in
// between because the finished callback may clear it.
void LocalAdNetworkSdk::CardClosed(int kind, bool watched) {
  card_ = nullptr;
  record_.Add(std::string(watched ? "ran to its end: " : "closed early: ") + Kinds(kind));
  if (kind == kInterstitial) {
    if (interstitial_listener_) interstitial_listener_->OnInterstitialClosed();
  } else if (kind == kSkippableVideo) {
    if (watched && skippable_listener_) skippable_listener_->OnSkippableVideoFinished();
    if (skippable_listener_) skippable_listener_->OnSkippableVideoClosed();
  } else {
    if (watched && rewarded_listener_) rewarded_listener_->OnRewardedVideoFinished(reward_amount, reward_name);
    if (rewarded_listener_) rewarded_listener_->OnRewardedVideoClosed();
  }
}

// Cards are not affected; they end through their own timer or Close button. loaded_ keeps the
// banner bits, so a later Show opens a new strip without another Initialize.
void LocalAdNetworkSdk::Hide(int kinds) {
  record_.Add("hide " + Kinds(kinds));
  if (!(kinds & kAnyBanner)) return;
  if (PlaceholderAd* strip = banner_.Get()) World::Destroy(strip->scene_object());
  banner_ = nullptr;
}

}  // namespace engine
