#pragma once
// What the pointer pass keeps between frames: each pointer's press, drag and hover, the selection.
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class SceneObject;
}

namespace engine::ui_internal {

struct PointerState {
  PointerEvent data;
  /// The hit element and its ancestors, which have had enter and not yet exit.
  std::vector<Ref<SceneObject>> hovered;
  /// Sampled in this frame's pass.
  bool seen = false;
  /// Released or gone: forgotten at the next pass.
  bool finished = false;
  Ref<SceneObject> last_click;
  /// Real seconds of the last click's press, for double clicks; negative for none.
  double last_click_time = -1;
};

struct PointerStates {
  /// By pointer id: -1 the mouse, else a touch's finger.
  std::map<int, PointerState> pointers;
  Ref<SceneObject> selected;
  /// Pixels a pressed pointer moves before a drag begins.
  int threshold = 10;
  // On a touch screen the mouse position follows the fingers: the mouse is not a pointer of its own
  // until it moves away from the last touch or its button is pressed.
  bool touch_moved_mouse = false;
  glm::vec2 last_touch{0.f};
};

}  // namespace engine::ui_internal
