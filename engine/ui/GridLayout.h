#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
#include "engine/ui/ChildLayout.h"

namespace engine {

enum class GridCorner { TopLeft, TopRight, BottomLeft, BottomRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayout final : public ChildLayout {
  ENGINE_COMPONENT(GridLayout)
 public:
  static void Reflect(Reflector<GridLayout>& r);

  /// Size of every cell, canvas units.
  glm::vec2 cellSize{100.f};
  /// Gaps between columns (x) and rows (y), canvas units.
  glm::vec2 spacing{0.f};
  GridCorner startCorner = GridCorner::TopLeft;
  /// Horizontal fills a row before the next one.
  GridAxis startAxis = GridAxis::Horizontal;
  /// Flexible fits as many columns as the width allows.
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectLayout& self) override;
  LayoutSizes Calculate(RectLayout& self, int axis) override;
  /// Columns and rows for `count` children in a group `size` wide and high.
  glm::ivec2 GridShape(int count, glm::vec2 size) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridCorner, "TopLeft", "TopRight", "BottomLeft", "BottomRight")
ENGINE_ENUM_NAMES(engine::GridAxis, "Horizontal", "Vertical")
ENGINE_ENUM_NAMES(engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
