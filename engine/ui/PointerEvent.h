#pragma once
// What a pointer event tells its handler. One pointer is the mouse (pointer -1) or one touch
// (its finger); each keeps its own data from press to release.
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

struct PointerEvent {
  /// -1 for the mouse, else the touch's finger.
  int pointer = -1;
  /// Screen pixels, origin bottom left, y up.
  glm::vec2 position{0.f};
  /// Movement since the previous event of this pointer, pixels.
  glm::vec2 delta{0.f};
  /// Where the press began, pixels.
  glm::vec2 pressPosition{0.f};
  /// Wheel notches this frame (y up is away from the user).
  glm::vec2 scroll{0.f};
  /// Whether the pointer is held down.
  bool pressed = false;
  /// Whether a drag has begun (movement past the drag threshold after the press).
  bool dragging = false;
  /// Whether a release over the pressed element will count as a click.
  bool mayClick = false;
  /// Clicks in quick succession (1 for a single click).
  int clickCount = 0;
  /// Set false in OnDragReady to begin dragging at the first movement.
  bool useDragThreshold = true;
  /// Seconds (unscaled) of the last press.
  double pressTime = 0;

  /// The topmost raycast target under the pointer now, or null.
  Ref<SceneObject> under;
  /// The raycast target hit when the press began.
  Ref<SceneObject> pressedUnder;
  /// The element whose enter handler last ran (the innermost hovered one).
  Ref<SceneObject> entered;
  /// The element that took the press (down handler, else click handler).
  Ref<SceneObject> pressedOn;
  /// The element that takes the drag.
  Ref<SceneObject> dragTarget;
};

}  // namespace engine
