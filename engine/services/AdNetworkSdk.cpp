/*
 * Install fills one slot of the installed services, and Current reads it, falling back to the
 * local SDK when it is empty.
 */
#include "engine/services/AdNetworkSdk.h"

#include "engine/services/LocalAdNetworkSdk.h"
#include "engine/services/internal/InstalledServices.h"

namespace engine {

AdNetworkSdk& AdNetworkSdk::Current() {
  return InstalledServices::Or<LocalAdNetworkSdk>(InstalledServices::Get().ad_network);
}

void AdNetworkSdk::Install(std::unique_ptr<AdNetworkSdk> sdk) { InstalledServices::Get().ad_network = std::move(sdk); }

}  // namespace engine
