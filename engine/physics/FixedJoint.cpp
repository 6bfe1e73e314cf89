/*
 * Registers the fixed joint as a component and exposes its settings, all inherited from Joint, to
 * reflection by name.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(FixedJoint)

void FixedJoint::Reflect(Reflector<FixedJoint>& r) {
  r.Field("connectedBody", &FixedJoint::connectedBody)
      .Field("anchor", &FixedJoint::anchor)
      .Field("breakForce", &FixedJoint::breakForce)
      .Field("solverIterations", &FixedJoint::solverIterations);
}
}  // namespace engine
