#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart. Along an axis the group
// controls, each child gets its preferred size, shrunk towards its minimum when space is short and
// grown by its flexible share (at least 1 with force-expand) when there is more; along an axis it
// does not control, children keep their size and force-expand only spreads them out.
#include "engine/ui/ChildLayout.h"

namespace engine {

class LineLayout : public ChildLayout {
 public:
  /// Canvas units between neighbours.
  float spacing = 0.f;
  bool expandWidth = true;
  bool expandHeight = true;
  bool setsWidth = true;
  bool setsHeight = true;
  /// Places the last child first.
  bool reversed = false;

  void Arrange(RectLayout& self) override;
  LayoutSizes Calculate(RectLayout& self, int axis) override;

 protected:
  explicit LineLayout(int main_axis) : main_axis_(main_axis) {}
  template <class T>
  static void ReflectLine(Reflector<T>& r) {
    ReflectLayout(r);
    r.Field("spacing", &LineLayout::spacing)
        .Field("expandWidth", &LineLayout::expandWidth)
        .Field("expandHeight", &LineLayout::expandHeight)
        .Field("setsWidth", &LineLayout::setsWidth)
        .Field("setsHeight", &LineLayout::setsHeight)
        .Field("reversed", &LineLayout::reversed);
  }

 private:
  LayoutSizes ChildSizes(RectLayout& child, int axis) const;
  int main_axis_;
};

}  // namespace engine
