#pragma once
// Pointer events of an element bound in content: each event runs its bound calls; with
// "value": true a call receives the pointer's id (int: -1 the mouse, else the touch's fingerId).
// An element with an EventTrigger takes drags itself (a scroll area above it will not scroll).
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
  ENGINE_COMPONENT(EventTrigger)
 public:
  static void Reflect(Reflector<EventTrigger>& r);

  Event onPointerDown;
  Event onPointerUp;
  Event onPointerClick;
  Event onPointerEnter;
  Event onPointerExit;
  Event onBeginDrag;
  Event onDrag;
  Event onEndDrag;

  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e.pointerId); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e.pointerId); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e.pointerId); }
  void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e.pointerId); }
  void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e.pointerId); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e.pointerId); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e.pointerId); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e.pointerId); }
};

}  // namespace engine
