#pragma once
// What a pointer event tells its handler. One pointer is the mouse (pointerId -1) or one touch
// (its fingerId); each keeps its own data from press to release.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// -1 for the mouse, else the touch's fingerId.
  int pointerId = -1;
  /// Screen pixels, origin bottom left, y up.
  glm::vec2 position{0.f};
  /// Movement since the previous event of this pointer, pixels.
  glm::vec2 delta{0.f};
  /// Where the press began, pixels.
  glm::vec2 pressPosition{0.f};
  /// Wheel notches this frame (y up is away from the user).
  glm::vec2 scrollDelta{0.f};
  /// Whether the pointer is held down.
  bool pressed = false;
  /// Whether a drag has begun (movement past the drag threshold after the press).
  bool dragging = false;
  /// Whether a release over the pressed element will count as a click.
  bool eligibleForClick = false;
  /// Clicks in quick succession (1 for a single click).
  int clickCount = 0;
  /// Set false in OnInitializePotentialDrag to begin dragging at the first movement.
  bool useDragThreshold = true;
  /// Seconds (unscaled) of the last press.
  double pressTime = 0;

  /// The topmost raycast target under the pointer now, or null.
  Ref<GameObject> pointerCurrentRaycast;
  /// The raycast target hit when the press began.
  Ref<GameObject> pointerPressRaycast;
  /// The element whose enter handler last ran (the innermost hovered one).
  Ref<GameObject> pointerEnter;
  /// The element that took the press (down handler, else click handler).
  Ref<GameObject> pointerPress;
  /// The element that takes the drag.
  Ref<GameObject> pointerDrag;
};

}  // namespace engine
