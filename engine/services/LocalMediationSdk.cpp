/*
 * Stands in for a mediation SDK: it answers from public fields that a test can set, and records
 * the requests made of it. CreateManagerBuilder gives a builder tied to this object, whose Build
 * comes back through StartInit to have the new manager's initialisation timed by LocalAdService.
 */
#include "engine/services/LocalMediationSdk.h"

#include "engine/core/EngineContext.h"
#include "engine/services/AdvertisingSettings.h"
#include "engine/services/LocalAdManager.h"
#include "engine/services/internal/LocalAdManagerBuilder.h"

namespace engine {

LocalMediationSdk& LocalMediationSdk::Get() { return EngineContext::Current().Get<LocalMediationSdk>(); }

LocalMediationSdk::LocalMediationSdk()
    : LocalAdService("mediation (local)"), manager_ids(AdvertisingSettings::Get().manager_ids) {}

std::vector<std::shared_ptr<LocalAdManager>> LocalMediationSdk::managers() const {
  std::vector<std::shared_ptr<LocalAdManager>> out;
  // A manager that is gone gives a null entry instead of being skipped, so positions keep matching
  // the order of building.
  for (const auto& m : managers_) out.push_back(m.lock());
  return out;
}

std::unique_ptr<AdManagerBuilder> LocalMediationSdk::CreateManagerBuilder() {
  record_.Add("manager builder created");
  return std::make_unique<LocalAdManagerBuilder>(*this);
}

const std::vector<std::string>& LocalMediationSdk::ManagerIds() { return manager_ids; }

ConsentStatus LocalMediationSdk::UserConsent() {
  record_.Add("user consent read: " + EnumName(consent));
  return consent;
}

CcpaStatus LocalMediationSdk::UserCcpaStatus() {
  record_.Add("CCPA status read: " + EnumName(ccpa));
  return ccpa;
}

void LocalMediationSdk::SetInvokeEventsOnMainThread(bool on) {
  events_on_main_thread_ = on;
  record_.Add(std::string("events on the main thread: ") + (on ? "on" : "off"));
}

void LocalMediationSdk::StartInit(const std::shared_ptr<LocalAdManager>& manager) {
  managers_.push_back(manager);
  // The waiting report holds the manager weakly: one dropped before the delay ends is not kept
  // alive, and its report does nothing.
  ScheduleInit([weak = std::weak_ptr<LocalAdManager>(manager)](bool success) {
    if (auto m = weak.lock())
      m->FinishInit(success, success ? "" : "the local SDK was set to fail its initialisation");
  });
}

}  // namespace engine
