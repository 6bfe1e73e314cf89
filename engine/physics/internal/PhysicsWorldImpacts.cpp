// Impacts: the contacts that began in a step, read from the awake bodies' manifolds while the step's
// contacts are collected (a sleeping pile is not read at all, and nothing in the world changes).
#include <algorithm>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::internal {

void PhysicsWorld::NoteImpact(const Record& r, const btPersistentManifold& m) {
  // A moving body strikes, a kinematic one does not (the body it meets does). Each manifold once:
  // from its first object, or from the second when the first is not an awake moving body.
  if (r.object()->isStaticOrKinematicObject()) return;
  const btCollisionObject* first = m.getBody0();
  if (first != r.object() && !first->isStaticOrKinematicObject()) {
    const Record* f = RecordOf(first);
    if (f && f->awake_slot >= 0) return;
  }
  // Points found in this step have lived one refresh; older ones are a contact already held.
  float impulse = 0.f, strongest = -1.f;
  const btManifoldPoint* at = nullptr;
  bool held = false;
  for (int p = 0; p < m.getNumContacts(); ++p) {
    const btManifoldPoint& pt = m.getContactPoint(p);
    if (pt.getLifeTime() > 1) {
      held = true;
      continue;
    }
    impulse += pt.getAppliedImpulse();
    if (pt.getAppliedImpulse() > strongest) {
      strongest = pt.getAppliedImpulse();
      at = &pt;
    }
  }
  if (!at || !(impulse >= Physics::kImpactImpulse)) return;
  // Bullet renews the points of a contact that is held (resting, sliding) now and then, and they
  // carry the weight resting on them: in a held contact only new points that stop the body hard
  // (a tumbling prop's next face) strike.
  if (held && impulse * r.body()->getInvMass() < Physics::kHeldImpactSpeed) return;
  const size_t listed = impacts_.size() - step_impacts_;
  auto weakest = impacts_.end();
  if (listed >= size_t(Physics::kImpactsPerStep)) {
    weakest = std::min_element(impacts_.begin() + long(step_impacts_), impacts_.end(),
                               [](const Impact& a, const Impact& b) { return a.impulse < b.impulse; });
    if (weakest->impulse >= impulse) return;
  }
  // The striking side is the awake body this manifold was read from.
  const bool from_first = first == r.object();
  const btCollisionObject* other = from_first ? m.getBody1() : first;
  Impact hit;
  hit.collider = ColliderAt(r.object(), from_first ? at->m_index0 : at->m_index1);
  hit.other = ColliderAt(other, from_first ? at->m_index1 : at->m_index0);
  if (!hit.collider || !hit.other) return;
  hit.body = r.rigidbody;
  const Record* o = RecordOf(other);
  hit.other_body = o && o->kind == RecordKind::Body ? o->rigidbody : nullptr;
  hit.point = ToGlm(at->getPositionWorldOnB());
  // Bullet's normal points from the second object towards the first.
  hit.normal = ToGlm(from_first ? at->m_normalWorldOnB : -at->m_normalWorldOnB);
  hit.impulse = impulse;
  if (weakest != impacts_.end())
    *weakest = hit;
  else
    impacts_.push_back(hit);
}

void PhysicsWorld::ForgetImpacts(const void* gone) {
  for (Impact& i : impacts_) {
    if (i.collider == gone || i.other == gone || i.body == gone || i.other_body == gone) {
      i.collider = i.other = nullptr;
      i.body = i.other_body = nullptr;
    }
  }
}

}  // namespace engine::internal
