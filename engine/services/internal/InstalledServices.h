#pragma once
// The platform SDKs installed in place of the local ones, held in the engine context.
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/services/AdNetworkSdk.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/MediationSdk.h"

namespace engine {

struct InstalledServices : ContextModule {
  std::unique_ptr<MediationSdk> mediation;
  std::unique_ptr<AdNetworkSdk> ad_network;
  std::unique_ptr<AndroidBridge> android;

  static InstalledServices& Get() { return EngineContext::Current().Get<InstalledServices>(); }

  /// The service installed in `slot`, else the local one.
  template <class Local, class Service>
  static Service& Or(std::unique_ptr<Service>& slot) {
    return slot ? *slot : static_cast<Service&>(Local::Get());
  }
};

}  // namespace engine
