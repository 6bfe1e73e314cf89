#pragma once
// Pointer events of an element bound in content: each event runs its bound calls; with
// "value": true a call receives the pointer's id (int: -1 the mouse, else the touch's finger).
// An element with an PointerHooks takes drags itself (a scroll area above it will not scroll).
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class PointerHooks final : public Component,
                           public PointerPressHandler,
                           public PointerReleaseHandler,
                           public ClickHandler,
                           public PointerEnterHandler,
                           public PointerLeaveHandler,
                           public DragStartHandler,
                           public DragHandler,
                           public DragEndHandler {
  ENGINE_COMPONENT(PointerHooks)
 public:
  static void Reflect(Reflector<PointerHooks>& r);

  Event onPressed;
  Event onReleased;
  Event onClicked;
  Event onEntered;
  Event onLeft;
  Event onDragStarted;
  Event onDragged;
  Event onDragEnded;

  void OnPointerPressed(PointerEvent& e) override { onPressed.Invoke(e.pointer); }
  void OnPointerReleased(PointerEvent& e) override { onReleased.Invoke(e.pointer); }
  void OnClicked(PointerEvent& e) override { onClicked.Invoke(e.pointer); }
  void OnPointerEntered(PointerEvent& e) override { onEntered.Invoke(e.pointer); }
  void OnPointerLeft(PointerEvent& e) override { onLeft.Invoke(e.pointer); }
  void OnDragStarted(PointerEvent& e) override { onDragStarted.Invoke(e.pointer); }
  void OnDragged(PointerEvent& e) override { onDragged.Invoke(e.pointer); }
  void OnDragEnded(PointerEvent& e) override { onDragEnded.Invoke(e.pointer); }
};

}  // namespace engine
