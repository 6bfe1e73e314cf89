// Lookups from Bullet's objects back to records and colliders, and collider bounds.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::internal {

Record* PhysicsWorld::RecordOf(const btCollisionObject* object) {
  return object ? static_cast<Record*>(object->getUserPointer()) : nullptr;
}

Record* PhysicsWorld::RecordOf(const Rigidbody& rb) { return rb.record_; }

// A record that is not a Body has one collider, so child_index is ignored, and so it is for a Body
// without a compound. With a compound the index picks the child; -1 or an index past the end gives
// null, as does a child whose collider was removed before the rebuild.
Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int child_index) {
  Record* r = RecordOf(object);
  if (!r) return nullptr;
  if (r->kind != RecordKind::Body) return r->single;
  if (!r->compound) return r->children.size() == 1 ? r->children[0].collider : nullptr;
  if (child_index < 0 || size_t(child_index) >= r->children.size()) return nullptr;
  return r->children[child_index].collider;
}

Bounds PhysicsWorld::BoundsOf(const Collider& c) {
  Sync();
  Record* r = c.record_;
  if (!r || !r->in_world || r->children.empty()) return {};
  btVector3 mn, mx;
  if (r->kind == RecordKind::Body && r->compound) {
    // child_index_ is -1 when the collider has no place in a record, so it is checked before
    // Bullet indexes the compound with it.
    if (c.child_index_ < 0 || c.child_index_ >= r->compound->getNumChildShapes()) return {};
    btTransform t = r->object()->getWorldTransform() * r->compound->getChildTransform(c.child_index_);
    r->compound->getChildShape(c.child_index_)->getAabb(t, mn, mx);
  } else {
    r->object()->getCollisionShape()->getAabb(r->object()->getWorldTransform(), mn, mx);
  }
  Bounds b;
  // Corners at 1 and 5 on an axis give a center of 3 and an extent of 2, half the size.
  b.center = ToGlm((mn + mx) * 0.5f);
  b.extents = ToGlm((mx - mn) * 0.5f);
  return b;
}

}  // namespace engine::internal
