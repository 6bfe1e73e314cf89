/*
 * Turns a pointer click or a Press from code into onClick, both behind the same active and
 * interactable check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Reflect(Reflector<Button>& r) {
  ReflectSelectable(r);
  r.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
