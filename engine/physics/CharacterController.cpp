#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CharacterController)

using internal::ToBt;
using internal::ToGlm;

void CharacterController::Reflect(Reflector<CharacterController>& r) {
  r.Field("radius", &CharacterController::radius)
      .Field("height", &CharacterController::height)
      .Field("center", &CharacterController::center)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth)
      .ReadOnly("isGrounded", &CharacterController::isGrounded)
      .ReadOnly("velocity", &CharacterController::velocity);
}

namespace {

/// The nearest solid hit of a swept capsule, ignoring triggers, itself and surfaces it leaves.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
  SweepHit(const btVector3& from, const btVector3& to, const btVector3& dir)
      : ClosestConvexResultCallback(from, to), dir(dir) {}
  internal::QueryFilter filter;
  btVector3 dir;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ClosestConvexResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return m_closestHitFraction;  // touching but moving away
    return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
  }
};

struct Sweeper {
  btDiscreteDynamicsWorld& world;
  btCapsuleShape& shape;
  const btCollisionObject* self;
  float skin;

  /// Moves `pos` up to `delta`; returns the fraction travelled and the hit normal (zero if none).
  float Cast(glm::vec3& pos, glm::vec3 delta, glm::vec3& normal, glm::vec3* point = nullptr) const {
    normal = glm::vec3(0.f);
    float len = glm::length(delta);
    if (len < 1e-6f) return 1.f;
    glm::vec3 dir = delta / len;
    btTransform from(btQuaternion::getIdentity(), ToBt(pos));
    btTransform to(btQuaternion::getIdentity(), ToBt(pos + delta));
    SweepHit cb(from.getOrigin(), to.getOrigin(), ToBt(dir));
    cb.filter.hit_triggers = false;
    cb.filter.ignore_a = self;
    world.convexSweepTest(&shape, from, to, cb, 0.f);
    if (!cb.hasHit()) {
      pos += delta;
      return 1.f;
    }
    normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    if (point) *point = ToGlm(cb.m_hitPointWorld);
    float hit = cb.m_closestHitFraction * len;
    float facing = std::max(-glm::dot(dir, normal), 0.1f);
    float travel = std::clamp(hit - skin / facing, 0.f, hit);
    pos += dir * travel;
    return travel / len;
  }

  /// Whether the surface just past a contact point, away from the capsule's axis, is floor: a
  /// capsule resting on the edge of a step stands on the step's top.
  bool FloorPast(glm::vec3 contact, glm::vec3 axis, float walkable) const {
    glm::vec3 away(contact.x - axis.x, 0.f, contact.z - axis.z);
    float len = glm::length(away);
    away = len > 1e-5f ? away / len : glm::vec3(0.f);
    glm::vec3 top = contact + away * 0.02f + glm::vec3(0.f, 0.05f, 0.f);
    btVector3 from = ToBt(top), to = ToBt(top - glm::vec3(0.f, 0.1f, 0.f));
    internal::FilteredClosestRay ray(from, to);
    ray.filter.hit_triggers = false;
    ray.filter.ignore_a = self;
    world.rayTest(from, to, ray);
    return ray.hasHit() && glm::normalize(ToGlm(ray.m_hitNormalWorld)).y >= walkable;
  }
};

}  // namespace

namespace {

struct MoveResult {
  glm::vec3 pos;
  int flags = CollidedNone;
  bool grounded = false;
  float climbed = 0.f;  // height gained through the step
};

/// One try at the move from `pos` (the capsule middle), lifting by `step` first while walking.
MoveResult Attempt(const Sweeper& sweep, glm::vec3 pos, glm::vec3 displacement, float step, bool was_grounded,
                   float walkable) {
  MoveResult out;
  glm::vec3 n;
  glm::vec3 horizontal(displacement.x, 0.f, displacement.z);
  float base = pos.y;

  // Up: the upward part of the move, plus the step height.
  float rise = std::max(displacement.y, 0.f);
  if (sweep.Cast(pos, glm::vec3(0.f, rise + step, 0.f), n) < 1.f && rise > 0) out.flags |= CollidedAbove;
  float stepped = std::max(0.f, pos.y - base - rise);

  // Across: slide on along what is in the way, level (rising is left to the step and the landing).
  glm::vec3 remaining = horizontal;
  for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
    float done = sweep.Cast(pos, remaining, n);
    if (done >= 1.f) break;
    out.flags |= CollidedSides;
    glm::vec3 left = remaining * (1.f - done);
    left -= n * glm::dot(left, n);
    left.y = 0;
    remaining = left;
  }

  // Down: back down the step height and the downward part of the move.
  float fall = std::max(-displacement.y, 0.f) + stepped + (was_grounded ? sweep.skin : 0.f);
  glm::vec3 contact;
  if (fall > 0 && sweep.Cast(pos, glm::vec3(0.f, -fall, 0.f), n, &contact) < 1.f) {
    out.flags |= CollidedBelow;
    out.grounded = n.y >= walkable || (n.y > 0.05f && sweep.FloorPast(contact, pos, walkable));
  }
  out.pos = pos;
  out.climbed = pos.y - base - rise;
  return out;
}

}  // namespace

int CharacterController::Move(glm::vec3 displacement) {
  auto& pw = internal::PhysicsWorld::Get();
  pw.Sync();
  if (!scene_object()) return CollidedNone;
  Transform& t = *transform();
  glm::vec3 start = t.position();
  float r = std::max(1e-3f, radius);
  btCapsuleShape shape(r, std::max(0.f, height - 2 * r));
  Sweeper sweep{pw.world(), shape, record() ? record()->object() : nullptr, std::max(0.f, skinWidth)};
  float walkable = std::cos(slopeLimit * kDeg2Rad);
  bool walking = glm::length(glm::vec2(displacement.x, displacement.z)) > 1e-6f;
  float step = (walking && grounded_) ? std::max(0.f, stepOffset) : 0.f;

  MoveResult result = Attempt(sweep, start + center, displacement, step, grounded_, walkable);
  // A step is climbed only onto floor, and only if it is lower than the step height (less the skin);
  // otherwise the capsule is held up on an edge, and the move is made again without stepping.
  if (step > 0 && (!result.grounded || result.climbed > step - sweep.skin))
    result = Attempt(sweep, start + center, displacement, 0.f, grounded_, walkable);

  grounded_ = result.grounded;
  flags_ = result.flags;
  t.SetPosition(result.pos - center);
  float dt = Time::frame();
  velocity_ = dt > 0 ? (t.position() - start) / dt : glm::vec3(0.f);
  return flags_;
}

}  // namespace engine
