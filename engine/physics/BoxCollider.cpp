/*
 * Registers the box collider component and reflects its trigger flag, middle and edge lengths.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
  r.Field("isTrigger", &BoxCollider::isTrigger).Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}
}  // namespace engine
