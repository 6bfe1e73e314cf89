/*
 * Turns the digit keys, the keypad and calls from on-screen buttons into presses on the
 * ButtonEvent hub. ButtonDown and ButtonUp keep one held flag per digit; Update sends Press for
 * each held digit on every update, while a release sends Up. Click shows or hides the button
 * objects.
 */
#include "game/scene/KeyButton.h"

#include "engine/platform/Input.h"
#include "game/scene/ButtonEvent.h"
#include "game/scene/ScriptHelper.h"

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

namespace {
// Guards the index into buttons_down, as callers can pass other numbers.
bool InRange(int num) { return num >= 0 && num <= 9; }
ButtonEvent* Hub() {
  ScriptHelper* registry = ScriptHelper::Instance();
  return registry ? registry->button_event.Get() : nullptr;
}
}  // namespace

void KeyButton::Awake() {
  for (auto& b : buttons)
    if (b) b->SetActive(false);
  active = false;
}

void KeyButton::Update() {
  ScriptHelper* registry = ScriptHelper::Instance();
  if (registry && IsPcScheme(registry->platform_manager)) {
    for (int n = 0; n <= 9; ++n) {
      // Relies on consecutive key codes: n = 7 reads Alpha0 + 7 and Keypad0 + 7.
      KeyCode digit = KeyCode(int(KeyCode::Alpha0) + n);
      KeyCode keypad = KeyCode(int(KeyCode::Keypad0) + n);
      if (Input::GetKeyDown(digit) || Input::GetKeyDown(keypad))
        ButtonDown(n);
      else if (Input::GetKeyUp(digit) || Input::GetKeyUp(keypad))
        ButtonUp(n);
    }
  }
  // Runs under either control scheme, so digits held through ButtonDown repeat without a keyboard
  // too.
  ButtonEvent* hub = Hub();
  if (!hub) return;
  for (int n = 0; n <= 9; ++n)
    if (buttons_down[n]) hub->Press(n);
}

void KeyButton::ButtonDown(int num) {
  if (!InRange(num)) return;
  buttons_down[num] = true;
}

void KeyButton::ButtonUp(int num) {
  if (!InRange(num)) return;
  buttons_down[num] = false;
  if (ButtonEvent* hub = Hub()) hub->Up(num);
}

void KeyButton::Click() {
  if (active) {
    for (auto& b : buttons)
      if (b) b->SetActive(false);
    // Hiding releases all ten digits, or one held at that moment would go on sending Press.
    ButtonEvent* hub = Hub();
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
