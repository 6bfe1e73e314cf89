/*
 * Turns the joint's axis and motor settings into a Bullet hinge. Frame supplies the basis that the
 * joint's link turns into the two body-space frames given to Build, and BeforeStep copies the
 * motor fields into the constraint, so changing them needs no rebuild. AngularSpeed is measured
 * from the rigid bodies and works without a constraint.
 */
#include "engine/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(HingeJoint)

void HingeJoint::Reflect(Reflector<HingeJoint>& r) {
  r.Field("connectedBody", &HingeJoint::connectedBody)
      .Field("anchor", &HingeJoint::anchor)
      .Field("breakForce", &HingeJoint::breakForce)
      .Field("solverIterations", &HingeJoint::solverIterations)
      .Field("axis", &HingeJoint::axis)
      .Field("useMotor", &HingeJoint::useMotor)
      .Field("motorSpeed", &HingeJoint::motorSpeed)
      .Field("maxMotorTorque", &HingeJoint::maxMotorTorque);
}

glm::mat3 HingeJoint::Frame() const {
  // Bullet's hinge turns about its frames' third axis.
  const glm::vec3 z = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1.f, 0.f, 0.f);
  // The helper must not be nearly parallel to z, or the cross product would vanish. For the axis
  // (0, 1, 0) it is the x axis, which gives x = (0, 0, 1) and a second column of (1, 0, 0).
  const glm::vec3 helper = std::abs(z.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
  const glm::vec3 x = glm::normalize(glm::cross(helper, z));
  return glm::mat3(x, glm::cross(z, x), z);
}

btTypedConstraint* HingeJoint::Build(btRigidBody& a, btRigidBody& b, const btTransform& in_a,
                                     const btTransform& in_b) const {
  auto* hinge = new btHingeConstraint(a, b, in_a, in_b);
  // The axle holds its pivot hard: a wheel under a load should neither wobble nor drift.
  hinge->setParam(BT_CONSTRAINT_ERP, 0.6f);
  return hinge;
}

void HingeJoint::BeforeStep(btTypedConstraint& constraint) {
  auto& hinge = static_cast<btHingeConstraint&>(constraint);
  const bool driving = useMotor && maxMotorTorque > 0.f;
  if (driving) {
    // Bullet takes radians a second and the largest impulse per step, so 10 N·m at a step of 0.02
    // s becomes 0.2.
    hinge.enableAngularMotor(true, motorSpeed * kDeg2Rad, maxMotorTorque * Time::step());
    // A sleeping body would not respond to the motor.
    hinge.getRigidBodyA().activate();
    hinge.getRigidBodyB().activate();
  } else if (hinge.getEnableAngularMotor()) {
    hinge.enableAngularMotor(false, 0.f, 0.f);
  }
}

float HingeJoint::AngularSpeed() const {
  const Rigidbody* own = scene_object()->Get<Rigidbody>();
  if (!own) return 0.f;
  const glm::vec3 world_axis = transform()->DirectionToWorld(glm::length(axis) > 1e-6f ? glm::normalize(axis)
                                                                                        : glm::vec3(1.f, 0.f, 0.f));
  glm::vec3 w = own->angularVelocity();
  // With no connected body the other side is the world, which does not turn.
  if (const Rigidbody* other = connectedBody.Get()) w -= other->angularVelocity();
  return glm::dot(w, world_axis) * kRad2Deg;
}

}  // namespace engine
