/*
 * Registers the hub and exposes its two raising methods through reflection.
 */
#include "game/core/ButtonEvent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonEvent)

void ButtonEvent::Reflect(engine::Reflector<ButtonEvent>& r) {
  r.Method("Press", &ButtonEvent::Press).Method("Up", &ButtonEvent::Up);
}

}  // namespace game
