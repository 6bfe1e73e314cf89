#pragma once
// Handler interfaces for interface events. A component implementing one (beside Component) gets the
// event when its element, or a descendant that is the topmost raycast target under the pointer,
// is the one the event goes to: the event travels up from the target to the first object with an
// active, enabled handler of that kind.
//
//   class MoveStick : public engine::Component, public engine::PointerPressHandler,
//                     public engine::DragHandler, public engine::PointerReleaseHandler { ... };
#include "engine/ui/PointerEvent.h"

namespace engine {

struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEntered(PointerEvent& e) = 0;
};
struct PointerLeaveHandler {
  virtual ~PointerLeaveHandler() = default;
  virtual void OnPointerLeft(PointerEvent& e) = 0;
};
struct PointerPressHandler {
  virtual ~PointerPressHandler() = default;
  virtual void OnPointerPressed(PointerEvent& e) = 0;
};
/// Goes to the element that took the press, wherever the pointer is released.
struct PointerReleaseHandler {
  virtual ~PointerReleaseHandler() = default;
  virtual void OnPointerReleased(PointerEvent& e) = 0;
};
/// A release over the element that took the press, with no drag taken by another element between.
struct ClickHandler {
  virtual ~ClickHandler() = default;
  virtual void OnClicked(PointerEvent& e) = 0;
};
/// At the press, before any drag: may turn off the drag threshold.
struct DragReadyHandler {
  virtual ~DragReadyHandler() = default;
  virtual void OnDragReady(PointerEvent& e) = 0;
};
struct DragStartHandler {
  virtual ~DragStartHandler() = default;
  virtual void OnDragStarted(PointerEvent& e) = 0;
};
/// Each movement of a dragging pointer; `delta` is the movement since the previous event.
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDragged(PointerEvent& e) = 0;
};
struct DragEndHandler {
  virtual ~DragEndHandler() = default;
  virtual void OnDragEnded(PointerEvent& e) = 0;
};
/// A drag released over this element.
struct DropHandler {
  virtual ~DropHandler() = default;
  virtual void OnDroppedOn(PointerEvent& e) = 0;
};
/// The mouse wheel over the element.
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScrolled(PointerEvent& e) = 0;
};
/// The element became / stopped being the selected one (Pointers::Select).
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelected() = 0;
};
struct DeselectHandler {
  virtual ~DeselectHandler() = default;
  virtual void OnDeselected() = 0;
};

}  // namespace engine
