#pragma once
// The mediation SDK of every run that has no platform SDK: no network. It records and logs what
// the game asks for, finishes initialisation after a short delay in game time (or fails, or never
// finishes, as set), shows placeholder cards for full-screen ads and a strip for banners, and
// reports finished rewarded ads. It lives in the engine context, so it survives scene changes and
// a reset starts it afresh.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineSystem.h"
#include "engine/services/GameTimers.h"
#include "engine/services/LocalInitOutcome.h"
#include "engine/services/MediationSdk.h"
#include "engine/services/ServiceRecord.h"

namespace engine {

class LocalAdManager;

class LocalMediationSdk final : public MediationSdk, public EngineSystem, public ContextModule {
 public:
  /// The local SDK of the engine context (joins the frame on first use).
  static LocalMediationSdk& Get();
  LocalMediationSdk();

  /// Seconds of game time from building a manager to the end of its initialisation.
  float init_seconds = 0.5f;
  LocalInitOutcome init_outcome = LocalInitOutcome::Success;
  /// Seconds of real time a placeholder full-screen ad stays up unless closed first.
  float card_seconds = 2.5f;
  ConsentStatus consent = ConsentStatus::Undefined;
  CcpaStatus ccpa = CcpaStatus::Undefined;
  /// The configured manager identifiers; from the build's advertising settings.
  std::vector<std::string> manager_ids;

  /// Everything asked and reported, in order, one line each.
  const std::vector<std::string>& records() const { return record_.lines(); }
  /// Whether events were asked to come on the main thread (they always do here).
  bool events_on_main_thread() const { return events_on_main_thread_; }
  /// The managers built, oldest first (null once nothing holds them).
  std::vector<std::shared_ptr<LocalAdManager>> managers() const;

  std::unique_ptr<AdManagerBuilder> CreateManagerBuilder() override;
  const std::vector<std::string>& ManagerIds() override;
  ConsentStatus UserConsent() override;
  CcpaStatus UserCcpaStatus() override;
  void SetInvokeEventsOnMainThread(bool on) override;

  /// Runs the initialisations that are due.
  void LateFrame() override;

  // Used by the local manager, builder and banner views.
  ServiceRecord& record() { return record_; }
  /// Starts a manager's initialisation; it ends after `init_seconds` as `init_outcome` says.
  void StartInit(const std::shared_ptr<LocalAdManager>& manager);

 private:
  ServiceRecord record_{"mediation (local)"};
  GameTimers timers_;
  std::vector<std::weak_ptr<LocalAdManager>> managers_;
  bool events_on_main_thread_ = false;
};

}  // namespace engine
