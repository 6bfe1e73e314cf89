/*
 * Reads the display's refresh rate once, in Awake, and makes it the target frame rate.
 */
#include "game/scene/TargetFrameRate.h"

#include "engine/host/Application.h"
#include "engine/host/Screen.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TargetFrameRate)

void TargetFrameRate::Awake() { engine::Application::SetTargetFrameRate(engine::Screen::refresh_rate()); }

}  // namespace game
