/*
 * Registers the ball collider and exposes its trigger flag, centre and radius to reflection by
 * name.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
  r.Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
}
}  // namespace engine
