/*
 * Works out how much room an element wants along an axis and whether layouts pass over it.
 * Components are read afresh on each call, so nothing here can go stale.
 */
#include "engine/ui/internal/LayoutQuery.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildLayout.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RectLayout.h"

namespace engine::ui_internal {

LayoutSizes SizesOf(RectLayout& rt, int axis) {
  LayoutSizes s;
  float preferred = -1.f;
  SceneObject* go = rt.scene_object();
  if (auto* group = go->Get<ChildLayout>(); group && group->enabled()) {
    s = group->Calculate(rt, axis);
    preferred = s.preferred;
  } else {
    for (Drawable* g : go->GetAll<Drawable>()) {
      if (!g->enabled()) continue;
      // Height is asked for at the element's current width, so the width must be settled first.
      glm::vec2 p = g->PreferredSize(axis == 1 ? rt.size().x : 0.f);
      preferred = std::max(preferred, p[axis]);
    }
  }
  if (auto* e = go->Get<LayoutSize>(); e && e->enabled()) {
    float mins[2] = {e->minWidth, e->minHeight}, prefs[2] = {e->preferredWidth, e->preferredHeight},
          flexes[2] = {e->flexibleWidth, e->flexibleHeight};
    // Negative override fields mean unset, while 0 is a real override.
    if (mins[axis] >= 0) s.min = mins[axis];
    if (prefs[axis] >= 0) preferred = prefs[axis];
    if (flexes[axis] >= 0) s.flexible = flexes[axis];
  }
  // Preferred never drops below the minimum: min 50 with preferred 30 gives 50, and the initial -1
  // becomes 0.
  s.preferred = std::max(s.min, std::max(preferred, 0.f));
  return s;
}

bool IgnoredByLayout(RectLayout& rt) {
  SceneObject* go = rt.scene_object();
  if (!go->active_in_hierarchy()) return true;
  auto* e = go->Get<LayoutSize>();
  return e && e->enabled() && e->ignoreLayout;
}

}  // namespace engine::ui_internal
