#pragma once
// SDL scancodes (physical key positions) to the engine's key codes.
#include <SDL.h>

#include "engine/platform/Input.h"

namespace engine {

/// The key at an SDL scancode, or KeyCode::None for keys the game does not name.
KeyCode KeyFromScancode(SDL_Scancode scancode);

}  // namespace engine
