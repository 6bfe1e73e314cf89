// Poses between objects and Bullet: moved objects and changed shapes pushed in before a step or
// query, simulated poses written back after a step, and interpolation for rendering.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine::internal {

void PhysicsWorld::CheckShapes() {
  // Collider sizes and trigger flags are plain fields: compare each with what its shape was built from.
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 8 < n) __builtin_prefetch(colliders_[i + 8]);  // scattered objects: fetch ahead
    Collider* c = colliders_[i];
    Record* r = c->record_;
    if (!r || r->needs_rebuild) continue;
    if (c->isTrigger != c->built_as_trigger_ || c->Params() != c->built_params_) {
      r->needs_rebuild = true;
      dirty_ = true;
    }
  }
}

void PhysicsWorld::PushTransforms() {
  for (Record* record : records_) {
    Record& r = *record;
    if (r.needs_rebuild) continue;
    Transform& t = *r.owner_transform;
    unsigned long version = t.world_version();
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
        r.object()->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(t.position())) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object());
      } else {
        if (t.world_scale() != r.children[0].scale) {
          r.needs_rebuild = true;
          dirty_ = true;
          continue;
        }
        r.object()->setWorldTransform(PoseOf(t) * r.offset);
        if (r.in_world) world_->updateSingleAabb(r.object());
      }
    }
    if (r.kind != RecordKind::Body || !r.offset_children) continue;
    // A collider on a descendant moved inside its body: rebuild the compound.
    btTransform pivot_inv;
    bool have_pivot = false;
    for (RecordChild& child : r.children) {
      if (!child.collider || child.on_owner) continue;
      Transform& ct = *child.transform;
      if (ct.world_version() == child.version) continue;
      child.version = ct.world_version();
      if (!have_pivot) {
        pivot_inv = PoseOf(t).inverse();
        have_pivot = true;
      }
      btTransform local = pivot_inv * PoseOf(ct) * CenterOffset(child.params, child.scale);
      const btTransform& was = child.local;
      if ((local.getOrigin() - was.getOrigin()).length2() > 1e-8f ||
          std::abs(std::abs(local.getRotation().dot(was.getRotation())) - 1.f) > 1e-6f ||
          ct.world_scale() != child.scale) {
        r.needs_rebuild = dirty_ = true;
        break;
      }
    }
  }
}

void PhysicsWorld::SeeChildren(Record& r) {
  r.owner_version = r.owner_transform->world_version();
  if (!r.offset_children) return;
  for (RecordChild& child : r.children)
    if (child.collider && !child.on_owner) child.version = child.transform->world_version();
}

void PhysicsWorld::WriteBackPoses(float dt) {
  // Gravity is integrated exactly in free flight: the solver's semi-implicit step overshoots the
  // parabola by g·dt²/2 per step, taken back here for bodies touching nothing and held by nothing.
  btVector3 correction = ToBt(gravity_) * (-0.5f * dt * dt);
  const size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 4 < n) __builtin_prefetch(bodies_[i + 4]->owner_transform);  // scattered objects: fetch ahead
    Record& r = *bodies_[i];
    btRigidBody* b = r.body();
    if (!r.in_world || b->isStaticOrKinematicObject() || !b->isActive()) continue;
    bool falls = !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY);
    if (falls && b->getUserIndex2() != step_ && r.links == 0) {
      btTransform w = b->getWorldTransform();
      w.setOrigin(w.getOrigin() + correction);
      b->setWorldTransform(w);
    }
    // Write the pose back to the object.
    btTransform pivot = r.offset_is_identity ? b->getWorldTransform() : b->getWorldTransform() * r.offset.inverse();
    r.prev_position = r.cur_position;
    r.prev_rotation = r.cur_rotation;
    r.cur_position = ToGlm(pivot.getOrigin());
    r.cur_rotation = glm::normalize(ToGlm(pivot.getRotation()));
    r.owner_transform->SetPositionAndRotation(r.cur_position, r.cur_rotation);
    SeeChildren(r);
  }
}

void PhysicsWorld::AfterPhysicsSteps() {
  float step = Time::step();
  float alpha = step > 0 ? std::clamp(Time::step_accumulator() / step, 0.f, 1.f) : 1.f;
  for (Record* record : bodies_) {
    Record& r = *record;
    Rigidbody& rb = *r.rigidbody;
    if (rb.interpolation != RigidbodyInterpolation::Interpolate || rb.isKinematic()) continue;
    if (!r.in_world || r.needs_rebuild) continue;
    Transform& t = *r.owner_transform;
    if (t.world_version() != r.owner_version) continue;  // moved by game code: leave it
    t.SetPositionAndRotation(glm::mix(r.prev_position, r.cur_position, alpha),
                             glm::slerp(r.prev_rotation, r.cur_rotation, alpha));
    SeeChildren(r);
  }
}

}  // namespace engine::internal
