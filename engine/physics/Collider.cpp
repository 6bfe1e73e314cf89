/*
 * Passes a collider's activation, deactivation, bounds and owning-body lookup on to the physics
 * world, which does the work.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider::~Collider() {
  // A collider destroyed while still registered has to leave the physics world first.
  if (registered_) internal::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnActivate() {
  internal::PhysicsWorld::Get().AddCollider(*this);
}
void Collider::OnDeactivate() {
  internal::PhysicsWorld::Get().RemoveCollider(*this);
}

Bounds Collider::bounds() const { return internal::PhysicsWorld::Get().BoundsOf(*this); }

Rigidbody* Collider::attachedRigidbody() const {
  if (!scene_object()) return nullptr;
  return internal::PhysicsWorld::OwningBody(*scene_object());
}

}  // namespace engine
