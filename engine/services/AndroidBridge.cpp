/*
 * Install replaces the context's bridge slot, and Current answers from it or, when it is empty,
 * with the local bridge.
 */
#include "engine/services/AndroidBridge.h"

#include "engine/services/LocalAndroidBridge.h"
#include "engine/services/internal/InstalledServices.h"

namespace engine {

AndroidBridge& AndroidBridge::Current() {
  return InstalledServices::Or<LocalAndroidBridge>(InstalledServices::Get().android);
}

void AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge) {
  InstalledServices::Get().android = std::move(bridge);
}

}  // namespace engine
