#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/scene/GameObject.h"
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
  float Cast(glm::vec3& pos, glm::vec3 delta, glm::vec3& normal) const {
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
    float hit = cb.m_closestHitFraction * len;
    float facing = std::max(-glm::dot(dir, normal), 0.1f);
    float travel = std::clamp(hit - skin / facing, 0.f, hit);
    pos += dir * travel;
    return travel / len;
  }
};

}  // namespace

int CharacterController::Move(glm::vec3 displacement) {
  auto& pw = internal::PhysicsWorld::Get();
  pw.Sync();
  GameObject* obj = game_object();
  if (!obj) {
    flags_ = CollidedNone;
    return flags_;
  }
  Transform& t = *transform();
  glm::vec3 start = t.position();
  float r = std::max(1e-3f, radius);
  float skin = std::max(0.f, skinWidth);
  btCapsuleShape shape(r, std::max(0.f, height - 2 * r));
  Sweeper sweep{pw.world(), shape, record() ? record()->object.get() : nullptr, skin};
  float walkable = std::cos(slopeLimit * kDeg2Rad);

  glm::vec3 pos = start + center;
  int flags = CollidedNone;
  glm::vec3 horizontal(displacement.x, 0.f, displacement.z);
  bool walking = glm::length(horizontal) > 1e-6f;

  // Up: the upward part of the move, plus the step height while walking on the ground.
  float rise = std::max(displacement.y, 0.f);
  float step = (walking && grounded_) ? std::max(0.f, stepOffset) : 0.f;
  glm::vec3 n;
  float before = pos.y;
  if (sweep.Cast(pos, glm::vec3(0.f, rise + step, 0.f), n) < 1.f && rise > 0) flags |= CollidedAbove;
  float lifted = pos.y - before;
  float stepped = std::max(0.f, lifted - rise);

  // Across: slide along what is in the way.
  glm::vec3 remaining = horizontal;
  for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
    float done = sweep.Cast(pos, remaining, n);
    if (done >= 1.f) break;
    flags |= CollidedSides;
    glm::vec3 left = remaining * (1.f - done);
    left -= n * glm::dot(left, n);
    if (n.y < walkable && left.y > 0) left.y = 0;  // walls and steep slopes are not climbed
    remaining = left;
  }

  // Down: back down the step height and the downward part of the move.
  float fall = std::max(-displacement.y, 0.f) + stepped + (grounded_ ? skin : 0.f);
  bool grounded = false;
  if (fall > 0) {
    glm::vec3 down_start = pos;
    float done = sweep.Cast(pos, glm::vec3(0.f, -fall, 0.f), n);
    if (done < 1.f) {
      flags |= CollidedBelow;
      grounded = n.y >= walkable;
      if (!grounded && stepped > 0) {
        // Stepped onto something too steep: take the walk back to below the step.
        pos = down_start;
        sweep.Cast(pos, glm::vec3(0.f, -(stepped + skin), 0.f), n);
      }
    }
  }

  grounded_ = grounded;
  flags_ = flags;
  t.SetPosition(pos - center);
  float dt = Time::DeltaTime();
  velocity_ = dt > 0 ? (t.position() - start) / dt : glm::vec3(0.f);
  return flags;
}

}  // namespace engine
