// What game code asked of bodies between steps: moves, forces and impulses, damping and sleep.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

namespace {

/// The linear damping Bullet needs so that 1/(1 + drag·dt) of the velocity is kept each step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0.f;
  return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
}

}  // namespace

void PhysicsWorld::ApplyPending(float dt) {
  // Moves, forces and impulses asked for since the last step; bodies not in the world yet keep theirs.
  std::vector<Rigidbody*> waiting;
  for (Rigidbody* rb : pending_) {
    Record* r = rb->record_;
    if (!r || !r->in_world) {
      waiting.push_back(rb);
      continue;
    }
    rb->queued_ = false;
    btRigidBody* b = r->body();
    if (rb->has_move_position_ || rb->has_move_rotation_) {
      Transform& t = *r->owner_transform;
      glm::vec3 p = rb->has_move_position_ ? rb->move_position_ : t.position();
      glm::quat q = rb->has_move_rotation_ ? rb->move_rotation_ : t.rotation();
      rb->has_move_position_ = rb->has_move_rotation_ = false;
      t.SetPositionAndRotation(p, q);
      btTransform w = ToBt(p, q) * r->offset;
      b->setWorldTransform(w);
      if (!rb->isKinematic()) b->setInterpolationWorldTransform(w);
      world_->updateSingleAabb(b);
      SeeChildren(*r);
    }
    if (rb->has_pending_ && !rb->isKinematic()) {
      b->activate(true);
      b->applyCentralForce(ToBt(rb->pending_force_));
      b->applyTorque(ToBt(rb->pending_torque_));
      b->applyCentralImpulse(ToBt(rb->pending_impulse_));
      b->applyTorqueImpulse(ToBt(rb->pending_angular_impulse_));
    }
    rb->has_pending_ = false;
    rb->pending_force_ = rb->pending_torque_ = rb->pending_impulse_ = rb->pending_angular_impulse_ = glm::vec3(0.f);
  }
  pending_.swap(waiting);

  // Drag and sleep threshold are plain fields: compare each awake or new body's with what Bullet was
  // given (a sleeping body's are compared once it wakes).
  auto check = [dt](Record* r) {
    if (!r) return;
    Rigidbody& rb = *r->rigidbody;
    if (!r->in_world || rb.isKinematic()) return;
    if (rb.applied_drag_ != rb.drag || rb.applied_angular_drag_ != rb.angularDrag) {
      r->body()->setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
      rb.applied_drag_ = rb.drag;
      rb.applied_angular_drag_ = rb.angularDrag;
    }
    if (rb.applied_sleep_ != rb.sleepThreshold) {
      float v = std::sqrt(2.f * std::max(0.f, rb.sleepThreshold));
      r->body()->setSleepingThresholds(v, v);
      rb.applied_sleep_ = rb.sleepThreshold;
    }
  };
  const std::vector<Record*>& awake = world_->awake();
  const size_t n = awake.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 8 < n && awake[i + 8]) __builtin_prefetch(awake[i + 8]->rigidbody);  // scattered objects: fetch ahead
    check(awake[i]);
  }
  for (Record* r : fresh_) check(r);
}

}  // namespace engine::internal
