#pragma once
// Small value types shared by the interface toolkit: screen rectangles and the nine anchors used
// for text and layout alignment.
#include <glm/glm.hpp>

#include "engine/core/FieldTraits.h"

namespace engine {

/// An axis-aligned rectangle: x, y of the lower-left corner, width and height.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  /// The overlap of two rectangles (zero size when they do not overlap).
  UiRect Intersect(const UiRect& o) const {
    glm::vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
    glm::vec2 s = glm::max(hi - lo, glm::vec2(0.f));
    return {lo.x, lo.y, s.x, s.y};
  }
  bool operator==(const UiRect&) const = default;
};

/// Where content sits inside a rectangle.
enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The anchor as fractions of the rectangle: x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top).
inline glm::vec2 AnchorFraction(Align a) {
  int i = static_cast<int>(a);
  return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Align, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft",
                  "Bottom", "BottomRight")
