/*
 * Exposes the two button operations by name and delivers a number to its subscribers.
 */
#include "game/scene/ButtonEvent.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButtonEvent)

void ButtonEvent::Reflect(engine::Reflector<ButtonEvent>& r) {
  r.Method("Press", &ButtonEvent::Press).Method("Up", &ButtonEvent::Up);
}

void NumberEvent::Invoke(int n) const {
  // Walks a copy, because a handler that subscribes or unsubscribes would invalidate iterators
  // into handlers_.
  std::vector<Handler> handlers = handlers_;
  for (const Handler& h : handlers) h.call(n);
}

}  // namespace game
