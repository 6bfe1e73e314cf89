#pragma once
// A ragdoll's root: lists its limbs, separate bodies held together by character joints, and takes
// every one of them with it when it is disabled or destroyed, also limbs that have left its
// hierarchy (a loaded save detaches the limbs it restores frozen).
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace game {

class Ragdoll : public engine::Component {
  ENGINE_COMPONENT(Ragdoll)
 public:
  static void Reflect(engine::Reflector<Ragdoll>& r);

  /// The limbs' bodies in a fixed order: saves write one record per entry in this order and
  /// loading restores them by the same order.
  std::vector<engine::Ref<engine::Rigidbody>> body_parts;

  /// Destroys the object of every limb that still exists.
  void OnDeactivate() override;
  /// Authoring command for ragdoll templates: the character joint of every limb gets no twist or
  /// swing limit spring (spring and damper 0) and no projection. Limbs without one are skipped.
  void FixTest();
};

}  // namespace game
