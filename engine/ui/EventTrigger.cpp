/*
 * Registers the trigger and binds its eight events to field names, under which content can attach
 * calls. The handlers in the class invoke the matching event with the pointer's id.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Reflect(Reflector<EventTrigger>& r) {
  r.Field("onPointerDown", &EventTrigger::onPointerDown)
      .Field("onPointerUp", &EventTrigger::onPointerUp)
      .Field("onPointerClick", &EventTrigger::onPointerClick)
      .Field("onPointerEnter", &EventTrigger::onPointerEnter)
      .Field("onPointerExit", &EventTrigger::onPointerExit)
      .Field("onBeginDrag", &EventTrigger::onBeginDrag)
      .Field("onDrag", &EventTrigger::onDrag)
      .Field("onEndDrag", &EventTrigger::onEndDrag);
}

ENGINE_REGISTER_COMPONENT(EventTrigger)

}  // namespace engine
