/*
 * Binds the group's opacity and its three switches to field names and registers the component; no
 * fading or gating happens here.
 */
#include "engine/ui/CanvasGroup.h"

namespace engine {

void CanvasGroup::Reflect(Reflector<CanvasGroup>& r) {
  r.Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup)

}  // namespace engine
