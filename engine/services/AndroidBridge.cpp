#include "engine/services/AndroidBridge.h"

#include "engine/services/LocalAndroidBridge.h"
#include "engine/services/internal/InstalledServices.h"

namespace engine {

AndroidBridge& AndroidBridge::Current() {
  auto& installed = InstalledServices::Get().android;
  return installed ? *installed : static_cast<AndroidBridge&>(LocalAndroidBridge::Get());
}

void AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge) {
  InstalledServices::Get().android = std::move(bridge);
}

}  // namespace engine
