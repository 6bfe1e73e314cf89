/*
 * Plays a mediation manager with placeholder cards and records each step in the local SDK's
 * record. FinishInit opens the way for ShowAd, which puts up one card at a time; the card's end
 * comes back through Closed, which runs the rewarded handlers if a rewarded card was watched
 * through. Refusals are recorded but not returned to the caller.
 */
#include "engine/services/LocalAdManager.h"

#include <algorithm>

#include "engine/services/LocalMediationSdk.h"
#include "engine/services/PlaceholderAd.h"
#include "engine/services/internal/LocalBannerView.h"

namespace engine {
namespace {
ServiceRecord& Record() { return LocalMediationSdk::Get().record(); }
}  // namespace

LocalAdManager::LocalAdManager(std::string id, AdManagerBuilder::InitListener listener)
    : id_(std::move(id)), listener_(std::move(listener)) {}

PlaceholderAd* LocalAdManager::showing() const { return showing_.Get(); }

void LocalAdManager::ShowAd(AdKind kind) {
  const std::string what = "show " + EnumName(kind);
  // Not ready covers two cases, told apart by init_finished_: initialisation still running, or
  // ended in failure.
  if (!ready_) {
    Record().Add(Name() + ": " + what + " refused: " + (init_finished_ ? "initialisation failed" : "not initialised yet"));
    return;
  }
  if (showing_) {
    Record().Add(Name() + ": " + what + " refused: another ad is on screen");
    return;
  }
  Record().Add(Name() + ": " + what);
  ++shown_;
  const bool rewarded = kind == AdKind::Rewarded;
  showing_ = PlaceholderAd::OpenCard(
      rewarded ? "Rewarded advertisement" : "Advertisement",
      rewarded ? "A placeholder rewarded ad. Let it run to the end to earn the reward."
               : "A placeholder interstitial: this build shows no real advertising.",
      LocalMediationSdk::Get().card_seconds,
      [weak = weak_from_this(), kind](bool watched) {
        // The card holds the manager weakly, so one released while its card is up is simply not
        // called. This relies on the manager being owned by a shared_ptr; otherwise the weak
        // pointer is empty and Closed never runs.
        if (auto self = weak.lock()) self->Closed(kind, watched);
      });
}

void LocalAdManager::Closed(AdKind kind, bool watched) {
  // Cleared before the handlers run, so a handler may show the next ad at once instead of being
  // refused.
  showing_ = nullptr;
  if (kind != AdKind::Rewarded) {
    Record().Add(Name() + ": " + EnumName(kind) + " closed");
    return;
  }
  if (!watched) {
    Record().Add(Name() + ": Rewarded closed early, no reward");
    return;
  }
  Record().Add(Name() + ": Rewarded completed (" + std::to_string(rewarded_.size()) + " handlers)");
  const std::vector<Callback> handlers = rewarded_;  // a handler may subscribe or unsubscribe
  for (const Callback& h : handlers) h();
}

void LocalAdManager::SubscribeRewardedCompleted(const Callback& handler) {
  if (!handler) {
    Record().Add(Name() + ": subscribe rewarded-completed: empty handler, nothing added");
    return;
  }
  // Duplicates are kept: a handler subscribed twice runs twice per reward and needs two
  // unsubscriptions.
  rewarded_.push_back(handler);
  Record().Add(Name() + ": subscribe rewarded-completed (" + std::to_string(rewarded_.size()) + " handlers)");
}

void LocalAdManager::UnsubscribeRewardedCompleted(const Callback& handler) {
  // Like removing a delegate: the last matching subscription goes.
  auto it = std::find(rewarded_.rbegin(), rewarded_.rend(), handler);
  // The search runs backwards, and next(it).base() turns the reverse iterator into a forward one
  // at the same element. With handlers A, B, A, removing A erases index 2 and leaves A, B.
  if (handler && it != rewarded_.rend()) rewarded_.erase(std::next(it).base());
  Record().Add(Name() + ": unsubscribe rewarded-completed (" + std::to_string(rewarded_.size()) + " handlers)");
}

std::unique_ptr<BannerView> LocalAdManager::CreateBannerView(BannerSize size) {
  const std::string name = "banner " + std::to_string(next_banner_++) + " of " + Name();
  Record().Add(name + ": created (" + EnumName(size) + ")");
  return std::make_unique<LocalBannerView>(name);
}

void LocalAdManager::FinishInit(bool success, const std::string& error) {
  // The first result stands; a later call changes nothing and does not reach the listener again.
  if (init_finished_) return;
  init_finished_ = true;
  // The state is set before the listener is told, so it can show an ad from within its own call.
  ready_ = success;
  Record().Add(Name() + (success ? ": initialised" : ": initialisation failed: " + error));
  if (listener_) listener_(success, error);
}

}  // namespace engine
