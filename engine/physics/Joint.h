#pragma once
// The base of joints: ties the body on this object to a connected body (or to the world when
// there is none). The connected body may change at run time; the joint rebuilds before the next step.
#include <limits>
#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

namespace internal {
class JointLink;
}

class Joint : public Component {
 public:
  ~Joint() override;

  /// The other body, or null to hold this body in place in the world.
  Ref<Rigidbody> connectedBody;
  /// The joint's point in this object's local space, metres.
  glm::vec3 anchor{0.f};
  /// Force that breaks the joint (the component is then destroyed), newtons; infinite: never.
  float breakForce = std::numeric_limits<float>::infinity();
  /// Solver passes spent on this joint each physics step (0: the world's usual count). More passes
  /// keep long chains of light bodies, such as ragdoll limbs hanging from a carried hand, within
  /// their limits.
  int solverIterations = 0;

  /// Whether the joint is in the physics world holding its bodies.
  bool IsHolding() const;

  void OnActivate() override;
  void OnDeactivate() override;

 protected:
  friend class internal::JointLink;
  /// The joint's frame in this object's space: its columns are the frame's axes (the identity: the
  /// object's own axes). The other body's frame matches it where the joint first holds.
  virtual glm::mat3 Frame() const { return glm::mat3(1.f); }
  /// The constraint between the two bodies, each frame given in its body's space; null: a fixed
  /// weld (the base's) or the ragdoll limb's joint built by the link itself.
  virtual btTypedConstraint* Build(btRigidBody& /*a*/, btRigidBody& /*b*/, const btTransform& /*in_a*/,
                                   const btTransform& /*in_b*/) const {
    return nullptr;
  }
  /// Before each physics step while the joint holds (a motor's speed, a rope's length).
  virtual void BeforeStep(btTypedConstraint& /*constraint*/) {}

 private:
  internal::JointLink* link_ = nullptr;  // owned; defined in Joint.cpp
};

}  // namespace engine
