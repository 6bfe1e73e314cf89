/*
 * Sets the host's frame rate limit once, on creation, from the screen's refresh rate.
 */
#include "game/scene/TargetFrameRate.h"

#include "engine/host/Host.h"
#include "engine/host/Screen.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TargetFrameRate)

void TargetFrameRate::OnCreate() {
  engine::Host::SetFrameRateLimit(engine::Screen::refresh_rate());
}

}  // namespace game
