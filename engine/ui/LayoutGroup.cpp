/*
 * Shared steps of the layout groups: gathering the children to arrange, and turning a distance
 * from the start edge plus a size into anchors, sizeDelta and anchoredPosition.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (Transform* t : self.transform()->children()) {
    GameObject* go = t->game_object();
    if (go->marked_for_destroy()) continue;
    RectTransform* rt = RectTransform::Of(go);
    if (!LayoutUtility::Ignored(*rt)) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
  child.anchorMin[axis] = child.anchorMax[axis] = axis == 0 ? 0.f : 1.f;
  child.sizeDelta[axis] = size;
  // y grows upward while position is measured down from the top, hence the negation: position 10,
  // size 40, pivot 0.5 gives 30 on x and -30 on y.
  child.anchoredPosition[axis] =
      axis == 0 ? position + size * child.pivot.x : -position - size * (1.f - child.pivot.y);
}

float LayoutGroup::AlignmentAlong(int axis) const {
  glm::vec2 a = AnchorFraction(childAlignment);
  return axis == 0 ? a.x : 1.f - a.y;
}

}  // namespace engine
