/*
 * Lays children out in a grid of equal cells. Calculate reports the group's size along one axis,
 * and Arrange places each child in its cell. Both take the column and row counts from GridShape,
 * except that a flexible row-first grid assumes a square when asked for its width.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectLayout.h"

namespace engine {

void GridLayout::Reflect(Reflector<GridLayout>& r) {
  ReflectLayout(r);
  r.Field("cellSize", &GridLayout::cellSize)
      .Field("spacing", &GridLayout::spacing)
      .Field("startCorner", &GridLayout::startCorner)
      .Field("startAxis", &GridLayout::startAxis)
      .Field("constraint", &GridLayout::constraint)
      .Field("constraintCount", &GridLayout::constraintCount);
}

glm::ivec2 GridLayout::GridShape(int count, glm::vec2 size) const {
  int n = std::max(count, 1);
  int cols = 1, rows = 1;
  int fixed = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = fixed;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    cols = (n + rows - 1) / rows;
  } else if (startAxis == GridAxis::Horizontal) {
    // One spacing is added because the last column has no gap after it: 320 free units with
    // 100-unit cells 10 apart give 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
    // rounding down.
    float w = size.x - PaddingAlong(0) + spacing.x;
    cols = std::clamp(int(std::floor((w + 0.001f) / std::max(cellSize.x + spacing.x, 0.001f))), 1, n);
    rows = (n + cols - 1) / cols;
  } else {
    float h = size.y - PaddingAlong(1) + spacing.y;
    rows = std::clamp(int(std::floor((h + 0.001f) / std::max(cellSize.y + spacing.y, 0.001f))), 1, n);
    cols = (n + rows - 1) / rows;
  }
  return {cols, rows};
}

LayoutSizes GridLayout::Calculate(RectLayout& self, int axis) {
  int n = int(LayoutChildren(self).size());
  glm::ivec2 shape;
  // The width is what is being asked for, so it cannot decide the columns here; 7 children give
  // ceil(2.65) = 3.
  if (axis == 0 && constraint == GridConstraint::Flexible && startAxis == GridAxis::Horizontal) {
    int c = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    shape = {c, c};
  } else {
    shape = GridShape(n, self.size());
  }
  int count = shape[axis];
  float length = PaddingAlong(axis) + count * cellSize[axis] + std::max(0, count - 1) * spacing[axis];
  LayoutSizes s;
  s.preferred = length;
  // A flexible grid can wrap down to a single column, so its minimum width is one cell plus
  // padding.
  s.min = axis == 0 && constraint == GridConstraint::Flexible ? PaddingAlong(0) + cellSize.x : length;
  return s;
}

void GridLayout::Arrange(RectLayout& self) {
  auto children = LayoutChildren(self);
  int n = int(children.size());
  if (n == 0) return;
  glm::vec2 size = self.size();
  glm::ivec2 shape = GridShape(n, size);
  // The cells actually used along each axis (a short last row keeps the grid's alignment).
  int used_cols = startAxis == GridAxis::Horizontal ? std::min(shape.x, n) : shape.x;
  int used_rows = startAxis == GridAxis::Vertical ? std::min(shape.y, n) : shape.y;
  glm::vec2 used(used_cols * cellSize.x + (used_cols - 1) * spacing.x,
                 used_rows * cellSize.y + (used_rows - 1) * spacing.y);
  glm::vec2 start(PaddingStart(0) + (size.x - PaddingAlong(0) - used.x) * AlignmentAlong(0),
                  PaddingStart(1) + (size.y - PaddingAlong(1) - used.y) * AlignmentAlong(1));
  bool from_right = startCorner == GridCorner::TopRight || startCorner == GridCorner::BottomRight;
  bool from_bottom = startCorner == GridCorner::BottomLeft || startCorner == GridCorner::BottomRight;
  for (int i = 0; i < n; ++i) {
    // Row-first, index 4 in a 3-column grid lands in column 1, row 1; column-first divides by the
    // row count instead.
    int col = startAxis == GridAxis::Horizontal ? i % shape.x : i / shape.y;
    int row = startAxis == GridAxis::Horizontal ? i / shape.x : i % shape.y;
    // Mirrored within the used cells, so the block as a whole stays where the alignment put it.
    if (from_right) col = used_cols - 1 - col;
    if (from_bottom) row = used_rows - 1 - row;
    Place(*children[i], 0, start.x + col * (cellSize.x + spacing.x), cellSize.x);
    Place(*children[i], 1, start.y + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

ENGINE_REGISTER_COMPONENT(GridLayout)

}  // namespace engine
