#pragma once
// The advertising hook as the layers below it see it. The hook (`Relakma`, in startup/) is the
// top folder's; leaving a map (the interface manager) and the main menu ask it for interstitials
// through the role below and the one living hook kept here, in the engine context: set when a
// hook is created, kept across scene changes, cleared only by a reset.
#include "engine/core/Object.h"

namespace game {

class Relakma;

/// What the advertising hook does for the layers below it.
class InterstitialRole {
 public:
  virtual ~InterstitialRole() = default;
  /// Asks for an interstitial advertisement if one can be shown.
  virtual void ShowInterstitial() = 0;
};

class AdvertisingHook {
 public:
  /// The living hook (`Relakma::Instance`), or a null reference when there is none.
  static engine::Ref<Relakma> Instance();
  /// Called by the hook when it is created.
  static void SetInstance(engine::ObjectId hook);
  /// What every caller does: the living hook's interstitial, or the log line
  /// "Relakma.Instance Null" when no hook exists.
  static void ShowInterstitial();
};

}  // namespace game
