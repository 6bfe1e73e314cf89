#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  static void Reflect(Reflector<GridLayoutGroup>& r);

  /// Size of every cell, canvas units.
  glm::vec2 cellSize{100.f};
  /// Gaps between columns (x) and rows (y), canvas units.
  glm::vec2 spacing{0.f};
  GridCorner startCorner = GridCorner::UpperLeft;
  /// Horizontal fills a row before the next one.
  GridAxis startAxis = GridAxis::Horizontal;
  /// Flexible fits as many columns as the width allows.
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self) override;
  LayoutSizes Calculate(RectTransform& self, int axis) override;
  /// Columns and rows for `count` children in a group `size` wide and high.
  glm::ivec2 GridShape(int count, glm::vec2 size) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridCorner, "UpperLeft", "UpperRight", "LowerLeft", "LowerRight")
ENGINE_ENUM_NAMES(engine::GridAxis, "Horizontal", "Vertical")
ENGINE_ENUM_NAMES(engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
