#include "engine/services/MediationSdk.h"

#include "engine/services/LocalMediationSdk.h"
#include "engine/services/internal/InstalledServices.h"

namespace engine {

MediationSdk& MediationSdk::Current() {
  auto& installed = InstalledServices::Get().mediation;
  return installed ? *installed : static_cast<MediationSdk&>(LocalMediationSdk::Get());
}

void MediationSdk::Install(std::unique_ptr<MediationSdk> sdk) { InstalledServices::Get().mediation = std::move(sdk); }

}  // namespace engine
