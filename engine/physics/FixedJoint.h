#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Holds the connected body at the pose it had relative to this one when the joint was made.
class FixedJoint final : public Joint {
  ENGINE_COMPONENT(FixedJoint)
 public:
  static void Reflect(Reflector<FixedJoint>& r);
};

}  // namespace engine
