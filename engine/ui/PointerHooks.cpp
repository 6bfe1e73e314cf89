/*
 * Lists the eight events under the field names that content binds to and registers the component;
 * the handler overrides in the class then invoke whichever event matches the pointer call.
 */
#include "engine/ui/PointerHooks.h"

namespace engine {

void PointerHooks::Reflect(Reflector<PointerHooks>& r) {
  r.Field("onPressed", &PointerHooks::onPressed)
      .Field("onReleased", &PointerHooks::onReleased)
      .Field("onClicked", &PointerHooks::onClicked)
      .Field("onEntered", &PointerHooks::onEntered)
      .Field("onLeft", &PointerHooks::onLeft)
      .Field("onDragStarted", &PointerHooks::onDragStarted)
      .Field("onDragged", &PointerHooks::onDragged)
      .Field("onDragEnded", &PointerHooks::onDragEnded);
}

ENGINE_REGISTER_COMPONENT(PointerHooks)

}  // namespace engine
