/*
 * Members are found by scanning the world's toggles for those whose `group` is this set, so there
 * is no member list to maintain.
 */
#include "engine/ui/ToggleSet.h"

#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleSet::Reflect(Reflector<ToggleSet>& r) {
  r.Field("allowNone", &ToggleSet::allowNone);
}

// `keep` must already be on, or the last other toggle refuses unless allowNone.
void ToggleSet::TurnOthersOff(Toggle* keep) {
  for (Toggle* t : World::FindAll<Toggle>(true))
    if (t != keep && t->group.Get() == this && t->isOn()) t->SetIsOn(false);
}

bool ToggleSet::AnyOtherOn(const Toggle* except) const {
  for (Toggle* t : World::FindAll<Toggle>(true))
    if (t != except && t->group.Get() == this && t->isOn()) return true;
  return false;
}

ENGINE_REGISTER_COMPONENT(ToggleSet)

}  // namespace engine
