#pragma once
// An advertising manager of the mediation SDK: one configured set of ad units, initialised once,
// that shows full-screen ads, reports finished rewarded ads and makes banner views.
#include <memory>

#include "engine/core/FieldTraits.h"
#include "engine/services/BannerView.h"
#include "engine/services/Callback.h"

namespace engine {

/// The full-screen ad kinds a manager shows.
enum class AdKind { Interstitial, Rewarded };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AdKind, "Interstitial", "Rewarded")

namespace engine {

class AdManager {
 public:
  virtual ~AdManager() = default;
  /// Shows an ad of a kind if the SDK has one loaded; the outcome is the SDK's business.
  virtual void ShowAd(AdKind kind) = 0;
  /// Adds a handler run each time a rewarded ad has been watched to its end (an empty one adds nothing).
  virtual void SubscribeRewardedCompleted(const Callback& handler) = 0;
  /// Takes a handler added before out again (the same callback, not merely the same code).
  virtual void UnsubscribeRewardedCompleted(const Callback& handler) = 0;
  /// A new banner view, not yet shown.
  virtual std::unique_ptr<BannerView> CreateBannerView(BannerSize size) = 0;
};

}  // namespace engine
