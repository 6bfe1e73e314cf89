// Poses between objects and Bullet: moved objects and changed shapes pushed in before a step or
// query, simulated poses written back after a step, and interpolation for rendering.
#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine::internal {

void PhysicsWorld::PushTransforms(bool full_check) {
  for (auto& rec : records_) {
    Record& r = *rec;
    if (r.needs_rebuild) continue;
    Transform& t = *r.owner->transform();
    unsigned long version = t.world_version();
    if (full_check && r.kind != RecordKind::Body && r.single) {
      if (r.single->Params() != r.params[0] || (r.kind == RecordKind::Trigger) != r.single->isTrigger) {
        r.needs_rebuild = true;
        dirty_ = true;
        continue;
      }
    }
    if (version != r.owner_version) {
      r.owner_version = version;
      if (r.kind == RecordKind::Body) {
        btRigidBody* b = r.body();
        btTransform w = PoseOf(t) * r.offset;
        b->setWorldTransform(w);
        if (!r.rigidbody->isKinematic()) {
          b->setInterpolationWorldTransform(w);
          b->activate(true);
          r.prev_position = r.cur_position = t.position();
          r.prev_rotation = r.cur_rotation = t.rotation();
        }
        if (r.in_world) world_->updateSingleAabb(b);
      } else if (r.kind == RecordKind::Character) {
        r.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(t.position())) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object.get());
      } else {
        if (t.lossy_scale() != r.child_scale[0]) {
          r.needs_rebuild = true;
          dirty_ = true;
          continue;
        }
        r.object->setWorldTransform(PoseOf(t) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object.get());
      }
    }
    if (r.kind != RecordKind::Body) continue;
    // A child collider moved inside its body, or changed shape: rebuild the compound.
    btTransform pivot_inv;
    bool have_pivot = false;
    for (size_t i = 0; i < r.children.size(); ++i) {
      Collider* c = r.children[i];
      if (!c) continue;
      Transform& ct = *c->transform();
      bool moved = ct.world_version() != r.child_version[i];
      if (full_check && (c->Params() != r.params[i] || c->isTrigger)) {
        r.needs_rebuild = dirty_ = true;
        break;
      }
      if (!moved) continue;
      r.child_version[i] = ct.world_version();
      if (&ct == &t) continue;
      if (!have_pivot) {
        pivot_inv = PoseOf(t).inverse();
        have_pivot = true;
      }
      btTransform local = pivot_inv * PoseOf(ct) * CenterOffset(r.params[i], r.child_scale[i]);
      btTransform& was = r.child_local[i];
      if ((local.getOrigin() - was.getOrigin()).length2() > 1e-8f ||
          std::abs(std::abs(local.getRotation().dot(was.getRotation())) - 1.f) > 1e-6f ||
          ct.lossy_scale() != r.child_scale[i]) {
        r.needs_rebuild = dirty_ = true;
        break;
      }
    }
  }
}

void PhysicsWorld::WriteBackPoses(float dt) {
  // Gravity is integrated exactly in free flight: the solver's semi-implicit step overshoots the
  // parabola by g·dt²/2 per step, taken back here for bodies touching nothing and held by nothing.
  btVector3 correction = ToBt(gravity_) * (-0.5f * dt * dt);
  for (Rigidbody* rb : bodies_) {
    Record* r = rb->record_;
    if (!r || !r->in_world || rb->isKinematic()) continue;
    btRigidBody* b = r->body();
    if (!b->isActive()) continue;
    if (rb->useGravity() && !r->touching && r->links == 0) {
      btTransform w = b->getWorldTransform();
      w.setOrigin(w.getOrigin() + correction);
      b->setWorldTransform(w);
    }
    // Write the pose back to the object.
    btTransform pivot = b->getWorldTransform() * r->offset.inverse();
    Transform& t = *r->owner->transform();
    r->prev_position = r->cur_position;
    r->prev_rotation = r->cur_rotation;
    r->cur_position = ToGlm(pivot.getOrigin());
    r->cur_rotation = glm::normalize(ToGlm(pivot.getRotation()));
    t.SetPositionAndRotation(r->cur_position, r->cur_rotation);
    r->owner_version = t.world_version();
    for (size_t i = 0; i < r->children.size(); ++i)
      if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
  }
}

void PhysicsWorld::LateFrame() {
  float step = Time::FixedDeltaTime();
  float alpha = step > 0 ? std::clamp(Runtime::FixedAccumulator() / step, 0.f, 1.f) : 1.f;
  for (Rigidbody* rb : bodies_) {
    if (rb->interpolation != RigidbodyInterpolation::Interpolate || rb->isKinematic()) continue;
    Record* r = rb->record_;
    if (!r || !r->in_world || r->needs_rebuild) continue;
    Transform& t = *r->owner->transform();
    if (t.world_version() != r->owner_version) continue;  // moved by game code: leave it
    t.SetPositionAndRotation(glm::mix(r->prev_position, r->cur_position, alpha),
                             glm::slerp(r->prev_rotation, r->cur_rotation, alpha));
    r->owner_version = t.world_version();
    for (size_t i = 0; i < r->children.size(); ++i)
      if (r->children[i]) r->child_version[i] = r->children[i]->transform()->world_version();
  }
}

}  // namespace engine::internal
