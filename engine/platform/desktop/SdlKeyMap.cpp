/*
 * Translates SDL's physical key positions into the engine's key codes. Runs that both enumerations
 * list in the same order are mapped by offset, and the remaining keys one by one.
 */
#include "engine/platform/desktop/SdlKeyMap.h"

namespace engine {

// The offsets rely on the order of KeyCode: D lies 3 after A in SDL, so it becomes KeyA + 3, KeyD.
// Reordering the letters, digits or function keys there would break this.
KeyCode KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return KeyCode(int(KeyCode::KeyA) + (sc - SDL_SCANCODE_A));
  // SDL orders the main row 1..9 then 0, and the keypad the same way.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return KeyCode(int(KeyCode::Digit1) + (sc - SDL_SCANCODE_1));
  // Zero stands apart because KeyCode puts it before 1, not after 9.
  if (sc == SDL_SCANCODE_0) return KeyCode::Digit0;
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return KeyCode(int(KeyCode::Numpad1) + (sc - SDL_SCANCODE_KP_1));
  if (sc == SDL_SCANCODE_KP_0) return KeyCode::Numpad0;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::ShiftLeft;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::ShiftRight;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::ControlLeft;
    // Both Enter keys become one code, so the game cannot tell them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Enter;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_UP:
      return KeyCode::ArrowUp;
    case SDL_SCANCODE_DOWN:
      return KeyCode::ArrowDown;
    case SDL_SCANCODE_LEFT:
      return KeyCode::ArrowLeft;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::ArrowRight;
    // Right Control, for one, ends up here.
    default: return KeyCode::None;
  }
}

}  // namespace engine
