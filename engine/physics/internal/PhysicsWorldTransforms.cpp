// Poses between objects and Bullet: moved objects and changed shapes pushed in before a step or
// query, simulated poses written back after a step, and interpolation for rendering. Only awake
// and kinematic bodies are compared with their objects; sleeping bodies and standalone colliders
// have their transforms watched and are visited when those move.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/Shapes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine::internal {

namespace {

/// Whether a collider's size or trigger flag differs from what its shape was built from.
bool ShapeChanged(const Collider& c, const ShapeParams& built, bool built_as_trigger) {
  return c.isTrigger != built_as_trigger || c.Params() != built;
}

}  // namespace

void PhysicsWorld::CheckShapes() {
  // Collider sizes and trigger flags are plain fields: compare each with what its shape was built from.
  auto check = [this](Record* r) {
    if (!r || r->needs_rebuild) return;
    for (const RecordChild& child : r->children) {
      if (!child.collider || !ShapeChanged(*child.collider, child.params, r->kind == RecordKind::Trigger)) continue;
      r->needs_rebuild = true;
      dirty_ = true;
      return;
    }
  };
  for (Record* r : world_->awake()) check(r);
  for (Record* r : fresh_) check(r);
  for (Record* r : kinematic_) check(r);
  for (Record* r : singles_) check(r);
}

void PhysicsWorld::PushTransforms() {
  for (Record* r : world_->awake())
    if (r) PushRecord(*r);
  for (Record* r : fresh_) PushRecord(*r);
  for (Record* r : kinematic_) PushRecord(*r);
  for (Transform* t : Transform::TakeWatchedMoves()) PushWatched(*t);
}

void PhysicsWorld::PushWatched(Transform& t) {
  for (const auto& component : t.scene_object()->components()) {
    Record* r = nullptr;
    if (auto* rb = component->As<Rigidbody>())
      r = rb->record_;
    else if (auto* c = component->As<Collider>())
      r = c->record_;
    if (r) PushRecord(*r);
  }
}

void PhysicsWorld::PushRecord(Record& r) {
  if (r.needs_rebuild) return;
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
        world_->MarkMoved(r);  // moved by game code: its resting neighbours wake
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
        return;
      }
      r.object()->setWorldTransform(PoseOf(t) * r.offset);
      if (r.in_world) world_->updateSingleAabb(r.object());
    }
  }
  if (r.kind != RecordKind::Body || !r.offset_children) return;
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

void PhysicsWorld::SetWatched(Record& r, bool watched) {
  if (r.watched == watched) return;
  r.watched = watched;
  auto watch = [watched](Transform& t) { watched ? t.Watch() : t.Unwatch(); };
  watch(*r.owner_transform);
  if (r.kind != RecordKind::Body) return;
  for (RecordChild& child : r.children)
    if (child.collider && !child.on_owner) watch(*child.transform);
}

void PhysicsWorld::SeeChildren(Record& r) {
  r.owner_version = r.owner_transform->world_version();
  if (!r.offset_children) return;
  for (RecordChild& child : r.children)
    if (child.collider && !child.on_owner) child.version = child.transform->world_version();
}

void PhysicsWorld::ApplySleepChanges() {
  for (Record* r : world_->fell_asleep()) {
    if (!r) continue;
    // Drawn where it came to rest (not between its last two steps), and watched from now on.
    r->prev_position = r->cur_position;
    r->prev_rotation = r->cur_rotation;
    if (r->rigidbody->interpolation == RigidbodyInterpolation::Interpolate &&
        r->owner_transform->world_version() == r->owner_version) {
      r->owner_transform->SetPositionAndRotation(r->cur_position, r->cur_rotation);
      SeeChildren(*r);
    }
    SetWatched(*r, true);
  }
  for (Record* r : world_->woke())
    if (r) SetWatched(*r, false);
  for (Record* r : fresh_) r->fresh = false;
  fresh_.clear();
  crowds_.Clear();
}

void PhysicsWorld::WriteBackPoses(float dt) {
  // Gravity is integrated exactly in free flight: the solver's semi-implicit step overshoots the
  // parabola by g·dt²/2 per step, taken back here for bodies touching nothing and held by nothing.
  btVector3 correction = ToBt(gravity_) * (-0.5f * dt * dt);
  const std::vector<Record*>& awake = world_->awake();
  const size_t n = awake.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 4 < n && awake[i + 4]) __builtin_prefetch(awake[i + 4]->owner_transform);  // scattered objects: fetch ahead
    if (!awake[i]) continue;
    Record& r = *awake[i];
    btRigidBody* b = r.body();
    if (!r.in_world || b->isStaticOrKinematicObject()) continue;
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
  for (Record* record : world_->awake()) {
    if (!record) continue;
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
