#pragma once
// A rope between a point on this body (`anchor`) and a point on the connected body
// (`connectedAnchor`, in that object's space; a world point when there is none). It pulls only when
// taut: the two points may come as close as they like, never further apart than `length`.
#include "engine/physics/Joint.h"

namespace engine {

class RopeJoint final : public Joint {
  ENGINE_COMPONENT(RopeJoint)
 public:
  static void Reflect(Reflector<RopeJoint>& r);

  /// The other end in the connected object's local space, or in the world with no connected body.
  glm::vec3 connectedAnchor{0.f};
  /// The rope's length, metres; 0 or less: the distance between the ends when the rope first holds.
  float length = 0.f;

  /// The two ends in the world: this body's, then the other's.
  glm::vec3 OwnEnd() const;
  glm::vec3 OtherEnd() const;

 protected:
  btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                           const btTransform& in_b) const override;
  void BeforeStep(btTypedConstraint& constraint) override;
};

}  // namespace engine
