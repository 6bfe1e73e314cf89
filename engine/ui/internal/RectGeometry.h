#pragma once
// The arithmetic of interface rectangles, shared by RectLayout's queries (which walk up to the
// canvas) and the canvas pass (which walks down once and keeps each parent's result).
#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace engine::ui_internal {

/// Where an element's pivot lies on screen and how many screen pixels one of its units spans.
struct ScreenFrame {
  glm::vec2 origin{0.f};
  glm::vec2 scale{1.f};
};

/// An element's size inside a parent of `parent_size`, canvas units.
inline glm::vec2 SizeIn(glm::vec2 parent_size, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 size_delta) {
  return parent_size * (anchor_max - anchor_min) + size_delta;
}

/// The rectangle of an element of `size` in its own space, relative to its pivot.
inline UiRect LocalRect(glm::vec2 size, glm::vec2 pivot) {
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

/// The pivot's offset from the parent's pivot, given the parent's own rectangle.
inline glm::vec2 PositionIn(const UiRect& parent_rect, glm::vec2 anchor_min, glm::vec2 anchor_max, glm::vec2 pivot,
                            glm::vec2 anchored_position) {
  glm::vec2 anchor = anchor_min + (anchor_max - anchor_min) * pivot;
  return parent_rect.min() + parent_rect.size() * anchor + anchored_position;
}

/// A child's frame from its parent's, its position in the parent and its local scale.
inline ScreenFrame ChildFrame(const ScreenFrame& parent, glm::vec2 position, glm::vec2 local_scale) {
  return {parent.origin + parent.scale * position, parent.scale * local_scale};
}

/// A local rectangle on screen (a negative scale flips it, the result stays well formed).
inline UiRect ToScreen(const ScreenFrame& f, const UiRect& local) {
  glm::vec2 a = f.origin + f.scale * local.min(), b = f.origin + f.scale * local.max();
  glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine::ui_internal
