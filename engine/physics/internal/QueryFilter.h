/*
 * Decides which collision objects and colliders a query may report. Accepts rejects whole objects
 * before the narrow phase, while the layer test waits until a hit names a child, since colliders
 * of one body can be on different layers. FilteredClosestRay applies both stages to a Bullet ray
 * cast.
 */
#pragma once
// Layer and trigger filtering shared by ray casts, overlap tests, sweeps and the car's wheel rays.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

struct QueryFilter {
  int mask = ~0;
  bool hit_triggers = true;
  /// Collision objects never reported (the caster's own body or capsule).
  const btCollisionObject* ignore_a = nullptr;
  const btCollisionObject* ignore_b = nullptr;

  bool Accepts(const btCollisionObject* o) const {
    if (o == ignore_a || o == ignore_b) return false;
    if (!hit_triggers && !o->hasContactResponse()) return false;
    return PhysicsWorld::RecordOf(o) != nullptr;
  }
  bool LayerOk(const Collider* c) const {
    int layer = c->scene_object()->layer;
    // The range check keeps the shift defined. With mask 5 (bits 0 and 2), layer 2 gives 4 and
    // passes; layer 1 gives 2 and fails.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer));
  }
  Collider* ColliderAt(const btCollisionObject* o, int index) const {
    Collider* c = PhysicsWorld::ColliderAt(o, index);
    return c && LayerOk(c) ? c : nullptr;
  }
  Collider* ColliderOf(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) const {
    // For a compound shape Bullet passes the child's index in m_triangleIndex; without shape info,
    // -1 is passed on.
    return ColliderAt(o, info ? info->m_triangleIndex : -1);
  }
};

/// The nearest accepted hit on a masked layer.
struct FilteredClosestRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredClosestRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  QueryFilter filter;
  Collider* collider = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestRayResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    Collider* c = filter.ColliderOf(r.m_collisionObject, r.m_localShapeInfo);
    // Returning the fraction unchanged lets the ray carry on to colliders behind the rejected one.
    if (!c) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normal_in_world);
  }
};

}  // namespace engine::internal
