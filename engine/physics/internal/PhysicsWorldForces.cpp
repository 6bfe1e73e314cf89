// What game code asked of bodies between steps: moves, forces and impulses, damping and sleep.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine::internal {

namespace {

/// The linear damping Bullet needs so that 1/(1 + drag·dt) of the velocity is kept each step.
float DampingFor(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0.f;
  return std::clamp(1.f - std::pow(1.f / (1.f + drag * dt), 1.f / dt), 0.f, 1.f);
}

}  // namespace

void PhysicsWorld::ApplyPending(float dt) {
  for (Rigidbody* rb : bodies_) {
    Record* r = rb->record_;
    if (!r || !r->in_world) continue;
    btRigidBody* b = r->body();
    if (rb->has_move_position_ || rb->has_move_rotation_) {
      Transform& t = *rb->transform();
      glm::vec3 p = rb->has_move_position_ ? rb->move_position_ : t.position();
      glm::quat q = rb->has_move_rotation_ ? rb->move_rotation_ : t.rotation();
      rb->has_move_position_ = rb->has_move_rotation_ = false;
      t.SetPositionAndRotation(p, q);
      r->owner_version = t.world_version();
      btTransform w = ToBt(p, q) * r->offset;
      b->setWorldTransform(w);
      if (!rb->isKinematic()) b->setInterpolationWorldTransform(w);
      world_->updateSingleAabb(b);
      for (size_t i = 0; i < r->children.size(); ++i)
        if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
    }
    if (rb->isKinematic()) {
      rb->has_pending_ = false;
      rb->pending_force_ = rb->pending_torque_ = rb->pending_impulse_ = rb->pending_angular_impulse_ = glm::vec3(0.f);
      continue;
    }
    if (rb->has_pending_) {
      b->activate(true);
      b->applyCentralForce(ToBt(rb->pending_force_));
      b->applyTorque(ToBt(rb->pending_torque_));
      b->applyCentralImpulse(ToBt(rb->pending_impulse_));
      b->applyTorqueImpulse(ToBt(rb->pending_angular_impulse_));
      rb->has_pending_ = false;
      rb->pending_force_ = rb->pending_torque_ = rb->pending_impulse_ = rb->pending_angular_impulse_ = glm::vec3(0.f);
    }
    if (r->applied_drag != rb->drag || r->applied_angular_drag != rb->angularDrag) {
      b->setDamping(DampingFor(rb->drag, dt), DampingFor(rb->angularDrag, dt));
      r->applied_drag = rb->drag;
      r->applied_angular_drag = rb->angularDrag;
    }
    if (r->applied_sleep != rb->sleepThreshold) {
      float v = std::sqrt(2.f * std::max(0.f, rb->sleepThreshold));
      b->setSleepingThresholds(v, v);
      r->applied_sleep = rb->sleepThreshold;
    }
  }
}

}  // namespace engine::internal
