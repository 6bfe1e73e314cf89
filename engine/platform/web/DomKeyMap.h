#pragma once
// The page's physical key names (KeyboardEvent.code: "KeyW", "Digit1", "ShiftLeft", "ArrowUp")
// to the engine's key codes, so a key means the same place on every keyboard layout.
#include <string_view>

#include "engine/platform/Input.h"

namespace engine {

/// The key a KeyboardEvent.code names, or KeyCode::None for keys the game does not name.
KeyCode KeyFromDomCode(std::string_view code);

}  // namespace engine
