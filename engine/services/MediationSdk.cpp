/*
 * Chooses the run's SDK on each call to Current: the one held in InstalledServices, or
 * LocalMediationSdk when that slot is empty.
 */
#include "engine/services/MediationSdk.h"

#include "engine/services/LocalMediationSdk.h"
#include "engine/services/internal/InstalledServices.h"

namespace engine {

MediationSdk& MediationSdk::Current() {
  return InstalledServices::Or<LocalMediationSdk>(InstalledServices::Get().mediation);
}

void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) { InstalledServices::Get().mediation = std::move(sdk); }

}  // namespace engine
