#pragma once
// Pointer events for the interface. Each frame, after input is polled and before Start and Update,
// every pointer (the mouse as pointer -1 while the cursor is free and the mouse is not acting as a
// touch, and each touch by its fingerId) is raycast against the canvases' raycast-target graphics,
// topmost first; the hit element and its ancestors get enter/exit, down, up, click, drag and scroll
// events through the handler interfaces in EventHandlers.h. Pointers are independent: a thumb on a
// movement stick and another on a look pad each keep their own press and drag.
//
// The component is optional (content may place one to set the drag threshold); the queries are
// static.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem final : public Component {
  ENGINE_COMPONENT(EventSystem)
 public:
  static void Reflect(Reflector<EventSystem>& r);
  void OnEnable() override;

  /// Pixels a pressed pointer must move before a drag begins.
  int pixelDragThreshold = 10;

  /// Whether the pointer (-1 the mouse, else a touch's fingerId) is over an interface raycast
  /// target this frame. A touch that ended this frame still answers.
  static bool IsPointerOverGameObject(int pointerId = -1);
  /// The topmost raycast target under a screen point (pixels, origin bottom left), or null.
  static GameObject* RaycastTopmost(glm::vec2 screen);
  /// Every raycast target under a screen point, topmost first.
  static std::vector<GameObject*> RaycastAll(glm::vec2 screen);
  /// The state of a pointer seen this frame, or null.
  static const PointerEventData* GetPointer(int pointerId);

  /// The selected element (the last pressed selectable, or a focused text field), or null.
  static GameObject* currentSelectedGameObject();
  /// Selects an element: the old one gets OnDeselect, the new one OnSelect.
  static void SetSelectedGameObject(GameObject* object);

  /// The drag threshold in use, pixels.
  static int dragThreshold();
  static void SetDragThreshold(int pixels);

  /// Runs the pointer pass (the frame does this; tests may call it after feeding input).
  static void Process();
  /// Forgets every pointer and the selection (scene changes).
  static void Reset();
};

}  // namespace engine
