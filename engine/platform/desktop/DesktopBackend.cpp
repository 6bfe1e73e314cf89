#include "engine/core/Log.h"
#include "engine/platform/Backend.h"

namespace engine {

// Replaced by the SDL2 backend; until then windowed runs say why they cannot start.
std::unique_ptr<Backend> CreateDesktopBackend() {
  Log::Error("this build has no window backend; run with --headless");
  return nullptr;
}

}  // namespace engine
