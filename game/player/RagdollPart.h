#pragma once
// Marks a ragdoll's limb and names the ragdoll it belongs to, so the hand tools can treat the
// whole figure as one object.
#include "engine/scene/SceneObject.h"

namespace game {

class RagdollPart : public engine::Component {
  ENGINE_COMPONENT(RagdollPart)
 public:
  static void Reflect(engine::Reflector<RagdollPart>& r);

  /// The ragdoll's root (the object carrying its `Ragdoll`); deleting a limb destroys this.
  engine::Ref<engine::SceneObject> parent;
};

}  // namespace game
