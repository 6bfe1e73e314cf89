/*
 * Shared steps for layout groups: choosing which children take part, and turning a distance from
 * the top-left corner into anchors and offsets.
 */
#include "engine/ui/ChildLayout.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/internal/LayoutQuery.h"

namespace engine {

std::vector<RectLayout*> ChildLayout::LayoutChildren(RectLayout& self) {
  std::vector<RectLayout*> out;
  for (Transform* t : self.transform()->children()) {
    SceneObject* go = t->scene_object();
    if (go->marked_for_destroy()) continue;
    RectLayout* rt = RectLayout::Of(go);
    if (!ui_internal::IgnoredByLayout(*rt)) out.push_back(rt);
  }
  return out;
}

void ChildLayout::Place(RectLayout& child, int axis, float position, float size) {
  child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.f : 1.f;
  child.sizeOffset[axis] = size;
  // Canvas y grows upwards, so distance down is negated: position 10, size 40 and pivot.y 0.5 give
  // -10 - 20 = -30.
  child.offset[axis] = axis == 0 ? position + size * child.pivot.x : -position - size * (1.f - child.pivot.y);
}

float ChildLayout::AlignmentAlong(int axis) const {
  glm::vec2 a = AnchorFraction(childAlignment);
  // Flipped because anchor fractions count y from the bottom.
  return axis == 0 ? a.x : 1.f - a.y;
}

}  // namespace engine
