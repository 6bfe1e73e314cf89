#pragma once
// The mediation SDK of every run that has no platform SDK: no network. It records and logs what
// the game asks for, finishes initialisation after a short delay in game time (or fails, or never
// finishes, as set), shows placeholder cards for full-screen ads and a strip for banners, and
// reports finished rewarded ads. It lives in the engine context, so it survives scene changes and
// a reset starts it afresh.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LocalAdService.h"
#include "engine/services/MediationSdk.h"

namespace engine {

class LocalAdManager;

class LocalMediationSdk final : public MediationSdk, public LocalAdService {
 public:
  /// The local SDK of the engine context.
  static LocalMediationSdk& Get();
  LocalMediationSdk();

  ConsentStatus consent = ConsentStatus::Undefined;
  CcpaStatus ccpa = CcpaStatus::Undefined;
  /// The configured manager identifiers; from the build's advertising settings.
  std::vector<std::string> manager_ids;

  /// Whether events were asked to come on the main thread (they always do here).
  bool events_on_main_thread() const { return events_on_main_thread_; }
  /// The managers built, oldest first (null once nothing holds them).
  std::vector<std::shared_ptr<LocalAdManager>> managers() const;

  std::unique_ptr<AdManagerBuilder> CreateManagerBuilder() override;
  const std::vector<std::string>& ManagerIds() override;
  ConsentStatus UserConsent() override;
  CcpaStatus UserCcpaStatus() override;
  void SetInvokeEventsOnMainThread(bool on) override;

  /// Starts a manager's initialisation; it ends after `init_seconds` as `init_outcome` says.
  void StartInit(const std::shared_ptr<LocalAdManager>& manager);

 private:
  std::vector<std::weak_ptr<LocalAdManager>> managers_;
  bool events_on_main_thread_ = false;
};

}  // namespace engine
