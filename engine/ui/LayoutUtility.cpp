/*
 * Works out an element's min, preferred and flexible size on one axis. An enabled layout group
 * supplies the starting values, otherwise the enabled graphics do, and an enabled LayoutElement
 * then replaces those it sets to zero or more.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LayoutSizes LayoutUtility::Get(RectTransform& rt, int axis) {
  LayoutSizes s;
  float preferred = -1.f;
  GameObject* go = rt.game_object();
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
    s = group->Calculate(rt, axis);
    preferred = s.preferred;
  } else {
    for (Graphic* g : go->GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      // Height is measured at the element's current width, so widths must be assigned before axis
      // 1 is asked for.
      glm::vec2 p = g->PreferredSize(axis == 1 ? rt.size().x : 0.f);
      preferred = std::max(preferred, p[axis]);
    }
  }
  if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
    float mins[2] = {e->minWidth, e->minHeight}, prefs[2] = {e->preferredWidth, e->preferredHeight},
          flexes[2] = {e->flexibleWidth, e->flexibleHeight};
    if (mins[axis] >= 0) s.min = mins[axis];
    if (prefs[axis] >= 0) preferred = prefs[axis];
    if (flexes[axis] >= 0) s.flexible = flexes[axis];
  }
  // Preferred never falls below min or zero: min 50 with preferred 30 gives 50, and no source at
  // all (-1) gives 0.
  s.preferred = std::max(s.min, std::max(preferred, 0.f));
  return s;
}

bool LayoutUtility::Ignored(RectTransform& rt) {
  GameObject* go = rt.game_object();
  if (!go->active_in_hierarchy()) return true;
  auto* e = go->GetComponent<LayoutElement>();
  return e && e->enabled() && e->ignoreLayout;
}

}  // namespace engine
