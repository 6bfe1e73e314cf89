/*
 * Registers a component that holds only settings, and exposes its opacity and input switches by
 * name through reflection.
 */
#include "engine/ui/GroupAlpha.h"

namespace engine {

void GroupAlpha::Reflect(Reflector<GroupAlpha>& r) {
  r.Field("alpha", &GroupAlpha::alpha)
      .Field("interactable", &GroupAlpha::interactable)
      .Field("takesPointers", &GroupAlpha::takesPointers)
      .Field("ignoreOuterGroups", &GroupAlpha::ignoreOuterGroups);
}

ENGINE_REGISTER_COMPONENT(GroupAlpha)

}  // namespace engine
