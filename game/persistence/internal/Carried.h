#pragma once
// What a save finds in a carrier's hands. The gravity gun's building mode hangs the prop it carries
// (a weld group's root, or a ragdoll's limb) under its carry point, an object with no body; a save
// writes such a prop as a free one where it is, at rest, as if dropped at that moment.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/WeldGroup.h"

namespace game::internal {

/// Whether `object` is a prop with a body of its own hanging under a parent, with no body above
/// it: carried, not welded (a welded part's group root carries the body).
inline bool IsCarriedProp(const engine::SceneObject& object) {
  if (!weld_group::IsProp(object) || !object.Get<engine::Rigidbody>()) return false;
  const engine::Transform* parent = object.transform()->parent();
  if (!parent) return false;
  for (const engine::Transform* t = parent; t; t = t->parent())
    if (t->scene_object()->Get<engine::Rigidbody>()) return false;
  return true;
}

/// Whether the limb `limb` of the ragdoll whose root is `ragdoll` hangs under something that is no
/// part of the ragdoll (a frozen limb stands alone, with no parent at all).
inline bool IsCarriedLimb(const engine::Transform& limb, const engine::Transform& ragdoll) {
  return limb.parent() && !limb.parent()->IsChildOf(&ragdoll);
}

}  // namespace game::internal
