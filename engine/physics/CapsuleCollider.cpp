/*
 * Registers the capsule collider component and reflects its trigger flag, middle, radius, height
 * and the number of the axis it lies along.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
  r.Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}
}  // namespace engine
