/*
 * Turns a pointer click or a direct Press into onClick, both passing the same active and
 * interactable checks.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Reflect(Reflector<Button>& r) {
  ReflectControl(r);
  r.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnClicked(PointerEvent&) {
  Press();
}

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
