#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart. Along an axis the group
// controls, each child gets its preferred size, shrunk towards its minimum when space is short and
// grown by its flexible share (at least 1 with force-expand) when there is more; along an axis it
// does not control, children keep their size and force-expand only spreads them out.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  /// Canvas units between neighbours.
  float spacing = 0.f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  /// Places the last child first.
  bool reverseArrangement = false;

  void Arrange(RectTransform& self) override;
  LayoutSizes Calculate(RectTransform& self, int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int main_axis) : main_axis_(main_axis) {}
  template <class T>
  static void ReflectRowOrColumn(Reflector<T>& r) {
    ReflectGroup(r);
    r.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
  }

 private:
  LayoutSizes ChildSizes(RectTransform& child, int axis) const;
  int main_axis_;
};

}  // namespace engine
