/*
 * Ties a collider's registration in the physics world to its being enabled, and forwards bounds
 * and body lookups to that world instead of keeping answers here.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
  // Covers destruction while still registered, which would leave the world holding a dead
  // collider.
  if (registered_) internal::PhysicsWorld::Get().RemoveCollider(*this);
}

void Collider::OnEnable() { internal::PhysicsWorld::Get().AddCollider(*this); }
void Collider::OnDisable() { internal::PhysicsWorld::Get().RemoveCollider(*this); }

Bounds Collider::bounds() const { return internal::PhysicsWorld::Get().BoundsOf(*this); }

Rigidbody* Collider::attachedRigidbody() const {
  if (!game_object()) return nullptr;
  return internal::PhysicsWorld::OwningBody(*game_object());
}

}  // namespace engine
