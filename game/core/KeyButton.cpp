/*
 * Turns digit keys and panel presses into a table of held numbers, which the frame step replays to
 * the hub as Press calls. Releases skip that table walk and reach the hub at once through Up. Keys
 * and panel share one flag per number, so a release from either clears it.
 */
#include "game/core/KeyButton.h"

#include "engine/platform/Input.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ControlSession.h"
#include "game/core/ScriptHelper.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(KeyButton)

void KeyButton::Reflect(Reflector<KeyButton>& r) {
  r.Field("buttons", &KeyButton::buttons)
      .Field("active", &KeyButton::active)
      .Method("ButtonDown", &KeyButton::ButtonDown)
      .Method("ButtonUp", &KeyButton::ButtonUp)
      .Method("Click", &KeyButton::Click);
}

void KeyButton::OnCreate() {
  for (auto& b : buttons)
    if (b) b->SetActive(false);
  active = false;
}

void KeyButton::OnFrame() {
  if (ControlSession::IsPc()) {
    for (int n = 0; n <= 9; ++n) {
      KeyCode digit = KeyCode(int(KeyCode::Digit0) + n);
      KeyCode keypad = KeyCode(int(KeyCode::Numpad0) + n);
      if (Input::KeyPressed(digit) || Input::KeyPressed(keypad))
        ButtonDown(n);
      else if (Input::KeyReleased(digit) || Input::KeyReleased(keypad))
        ButtonUp(n);
    }
  }
  // Comes after the key pass, so a number pressed this frame reaches the hub in the same frame.
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
  for (int n = 0; n <= 9; ++n)
    if (buttons_down[n]) hub->Press(n);
}

void KeyButton::ButtonDown(int num) {
  if (!ButtonEvent::IsNumber(num)) return;
  buttons_down[num] = true;
}

void KeyButton::ButtonUp(int num) {
  if (!ButtonEvent::IsNumber(num)) return;
  buttons_down[num] = false;
  if (ButtonEvent* hub = ScriptHelper::Hub()) hub->Up(num);
}

void KeyButton::Click() {
  if (active) {
    for (auto& b : buttons)
      if (b) b->SetActive(false);
    ButtonEvent* hub = ScriptHelper::Hub();
    // Up goes out for all ten numbers, held or not, so none stays held once the buttons that could
    // release it are hidden.
    for (int n = 0; n <= 9; ++n) {
      buttons_down[n] = false;
      if (hub) hub->Up(n);
    }
    active = false;
  } else {
    for (auto& b : buttons)
      if (b) b->SetActive(true);
    active = true;
  }
}

}  // namespace game
