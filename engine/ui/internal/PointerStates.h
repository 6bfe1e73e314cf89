#pragma once
// What the pointer pass keeps between frames: each pointer's press, drag and hover, the selection.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class GameObject;
}

namespace engine::ui_internal {

struct PointerState {
  PointerEventData data;
  /// The hit element and its ancestors, which have had enter and not yet exit.
  std::vector<Ref<GameObject>> hovered;
  /// Sampled in this frame's pass.
  bool seen = false;
  /// Released or gone: forgotten at the next pass.
  bool finished = false;
  Ref<GameObject> last_click;
  /// Real seconds of the last click's press, for double clicks; negative for none.
  double last_click_time = -1;
};

struct PointerStates {
  /// By pointer id: -1 the mouse, else a touch's fingerId.
  std::map<int, PointerState> pointers;
  Ref<GameObject> selected;
  /// Pixels a pressed pointer moves before a drag begins.
  int threshold = 10;
  // On a touch screen the mouse position follows the fingers: the mouse is not a pointer of its own
  // until it moves away from the last touch or its button is pressed.
  bool touch_moved_mouse = false;
  glm::vec2 last_touch{0.f};
};

}  // namespace engine::ui_internal
