#include "game/scene/TargetFrameRate.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TargetFrameRate)

void TargetFrameRate::Awake() { engine::Application::SetTargetFrameRate(engine::Screen::refresh_rate()); }

}  // namespace game
