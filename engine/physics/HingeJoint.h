#pragma once
// An axle: the connected body (or the world) holds this body at the joint's pivot (`anchor`), and
// this body turns freely about `axis` through it. An optional motor drives the turn towards a target
// speed with no more than a maximum torque; with the motor off the axle spins free.
#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint final : public Joint {
  ENGINE_COMPONENT(HingeJoint)
 public:
  static void Reflect(Reflector<HingeJoint>& r);

  /// The axis of the turn in this object's local space (need not be of unit length).
  glm::vec3 axis{1.f, 0.f, 0.f};
  /// Whether the motor drives the turn.
  bool useMotor = false;
  /// The motor's target speed about `axis` (right-handed), degrees a second.
  float motorSpeed = 0.f;
  /// The most torque the motor may give, newton metres.
  float maxMotorTorque = 0.f;

  /// The turn's speed about `axis`, degrees a second, of this body relative to the connected one.
  float AngularSpeed() const;

 protected:
  glm::mat3 Frame() const override;
  btTypedConstraint* Build(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                           const btTransform& in_b) const override;
  void BeforeStep(btTypedConstraint& constraint) override;
};

}  // namespace engine
