/*
 * Registers the ragdoll joint component and names the fields that reflection handles, from the
 * attachment to the limits, springs and projection.
 */
#include "engine/physics/CharacterJoint.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CharacterJoint)

void CharacterJoint::Reflect(Reflector<CharacterJoint>& r) {
  // The first four fields are inherited rather than declared in CharacterJoint. The limits go
  // through FieldTraits<SoftJointLimit>, where a bare number such as 30 sets only the degrees.
  r.Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("breakForce", &CharacterJoint::breakForce)
      .Field("solverIterations", &CharacterJoint::solverIterations)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit)
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit)
      .Field("twistLimitSpring", &CharacterJoint::twistLimitSpring)
      .Field("swingLimitSpring", &CharacterJoint::swingLimitSpring)
      .Field("enableProjection", &CharacterJoint::enableProjection)
      .Field("projectionDistance", &CharacterJoint::projectionDistance);
}
}  // namespace engine
