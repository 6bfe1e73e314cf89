/*
 * Applies the group's rule by searching the world's toggles on each call; the group keeps no
 * member list, so membership is just a toggle's own group reference.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Reflect(Reflector<ToggleGroup>& r) { r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

void ToggleGroup::TurnOthersOff(Toggle* keep) {
  // Each switch-off goes through Toggle::Set, with its usual checks.
  for (Toggle* t : World::FindObjectsOfType<Toggle>(true))
    if (t != keep && t->group.Get() == this && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle* except) const {
  for (Toggle* t : World::FindObjectsOfType<Toggle>(true))
    if (t != except && t->group.Get() == this && t->isOn()) return true;
  return false;
}

ENGINE_REGISTER_COMPONENT(ToggleGroup)

}  // namespace engine
