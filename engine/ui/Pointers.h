#pragma once
// The interface system routes pointers. Each frame, after input is polled and before OnStart and
// OnFrame, every pointer (the mouse as pointer -1 while the cursor is free and the mouse is not
// acting as a touch, and each finger on the screen by its id) is hit-tested against the canvases'
// drawables that take pointers, topmost first; the hit element and its ancestors are told of
// entering and leaving, presses, releases, clicks, drags and scrolls through the handler interfaces
// of PointerHandlers.h. Pointers are independent: a thumb on a movement stick and another on a look
// pad each keep their own press and drag. No component is needed for any of it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/PointerEvent.h"

namespace engine {

class SceneObject;

class Pointers {
 public:
  /// Whether the pointer (-1 the mouse, else a finger's id) is over an interface element that takes
  /// pointers this frame. A finger that lifted this frame still answers.
  static bool OverInterface(int pointer = -1);
  /// The topmost element that takes pointers under a screen point (pixels, origin bottom left), or
  /// null.
  static SceneObject* TopmostAt(glm::vec2 screen);
  /// Every element that takes pointers under a screen point, topmost first.
  static std::vector<SceneObject*> AllAt(glm::vec2 screen);
  /// The state of a pointer seen this frame, or null.
  static const PointerEvent* Find(int pointer);

  /// The selected element (the last pressed control, or a focused text field), or null.
  static SceneObject* Selected();
  /// Selects an element: the old one is told it is deselected, the new one that it is selected.
  static void Select(SceneObject* object);

  /// Pixels a pressed pointer must move before a drag begins (10 unless set).
  static int DragThreshold();
  static void SetDragThreshold(int pixels);

  /// Routes this frame's pointers (the frame does this; tests may call it after feeding input).
  static void Route();
  /// Forgets every pointer and the selection (scene changes).
  static void Forget();
};

}  // namespace engine
