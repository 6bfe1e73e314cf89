#pragma once
// The base of the layout groups: they size and place their active children (skipping those with
// LayoutSize.ignoreLayout) whenever the canvas lays out, before pointer events and drawing.
// Children are placed from the group's top-left corner: their anchors become (0, 1) and their
// offset and sizeOffset are written.
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectLayout;

class ChildLayout : public Component {
 public:
  static const char* StaticTypeName() { return "ChildLayout"; }

  /// Space inside the edges: left, right, top, bottom, canvas units.
  glm::vec4 padding{0.f};
  /// Where children sit when they do not fill the group.
  Align childAlignment = Align::TopLeft;

  /// Sizes and places the children.
  virtual void Arrange(RectLayout& self) = 0;
  /// The group's own sizes along an axis (0 width, 1 height), from its children.
  virtual LayoutSizes Calculate(RectLayout& self, int axis) = 0;

 protected:
  template <class T>
  static void ReflectLayout(Reflector<T>& r) {
    r.Field("padding", &ChildLayout::padding).Field("childAlignment", &ChildLayout::childAlignment);
  }
  /// The children layout applies to, in order.
  static std::vector<RectLayout*> LayoutChildren(RectLayout& self);
  /// Sets a child's size along an axis and its position, measured from the group's left (x) or top
  /// (y) edge, canvas units.
  static void Place(RectLayout& child, int axis, float position, float size);
  /// Total padding along an axis.
  float PaddingAlong(int axis) const { return axis == 0 ? padding.x + padding.y : padding.z + padding.w; }
  /// Padding at the start (left or top) of an axis.
  float PaddingStart(int axis) const { return axis == 0 ? padding.x : padding.z; }
  /// childAlignment as a fraction along an axis, 0 at the start (left or top).
  float AlignmentAlong(int axis) const;
};

}  // namespace engine
