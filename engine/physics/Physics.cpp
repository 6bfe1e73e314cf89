/*
 * Answers ray and sphere queries by running Bullet tests with callbacks that filter objects and
 * map Bullet's hits back to colliders. Each query rejects useless input, calls Sync on the physics
 * world, sets the layer mask and trigger rule on the callback's filter, and then runs the test.
 * Ray hits pass through MakeHit, which turns Bullet's values into the caller's struct. Impacts and
 * gravity are passed straight through to the world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using internal::PhysicsWorld;
using internal::ToBt;
using internal::ToGlm;

namespace {

// An infinite reach would spoil the ray's end point: a zero direction component times infinity is
// NaN. Longer finite distances are cut to this too.
constexpr float kLongestRay = 1.0e4f;  // metres; "infinite" rays stop here

// The global switch is read at each query, so changing it affects the next query that uses
// UseGlobal.
bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Needs a non-null collider. A zero normal is passed on as it is, because normalizing it would
// divide by zero.
RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit h;
  h.collider = c;
  h.point = ToGlm(point);
  glm::vec3 n = ToGlm(normal);
  h.normal = glm::length(n) > 0 ? glm::normalize(n) : n;
  h.distance = distance;
  h.rigidbody = c->attachedRigidbody();
  h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
  return h;
}

// Gathers one entry per collider along the whole ray. A collider may be reported several times,
// for instance once per triangle of a mesh, so a nearer hit replaces its entry and a farther one
// is ignored. Entries stay in the order found; RaycastAll sorts them.
struct AllHits : btCollisionWorld::RayResultCallback {
  internal::QueryFilter filter;
  struct Entry {
    Collider* collider;
    btScalar fraction;
    btVector3 point, normal;
  };
  std::vector<Entry> hits;
  btVector3 from, to;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return RayResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
    Collider* c = filter.ColliderOf(r.m_collisionObject, r.m_localShapeInfo);
    if (!c) return m_closestHitFraction;
    // Bullet may give the normal in the object's space; only the rotation applies to a direction,
    // not the position.
    btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    btVector3 p = from.lerp(to, r.m_hitFraction);
    for (Entry& e : hits) {
      if (e.collider == c) {
        if (r.m_hitFraction < e.fraction) e = {c, r.m_hitFraction, p, n};
        return m_closestHitFraction;
      }
    }
    hits.push_back({c, r.m_hitFraction, p, n});
    m_collisionObject = r.m_collisionObject;
    // Returning the unchanged fraction keeps the ray at full length. Returning this hit's fraction
    // would make Bullet skip colliders farther away.
    return m_closestHitFraction;
  }
};

// Collects the colliders that touch the probe, each once however many contact points it has.
struct SphereHits : btCollisionWorld::ContactResultCallback {
  internal::QueryFilter filter;
  const btCollisionObject* self = nullptr;
  std::vector<Collider*> found;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) &&
           filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may pass the probe as either object of the pair, so the other side's object and index
    // must be picked together.
    bool first_is_self = w0->getCollisionObject() == self;
    const btCollisionObject* other = first_is_self ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = first_is_self ? index1 : index0;
    Collider* c = filter.ColliderAt(other, index);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance, int layer_mask,
                      QueryTriggerInteraction triggers) {
  float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values. The
  // caller's hit is left untouched on each false return.
  if (!(len > 0) || !(max_distance > 0)) return false;
  PhysicsWorld& pw = PhysicsWorld::Get();
  pw.Sync();
  // The direction is normalized below, so its length does not matter and fractions scale by reach:
  // with a limit of 50 m, a hit at fraction 0.25 is 12.5 m away.
  float reach = std::min(max_distance, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * reach);
  internal::FilteredClosestRay cb(from, to);
  cb.filter.mask = layer_mask;
  cb.filter.hit_triggers = HitTriggers(triggers);
  pw.world().rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit = MakeHit(cb.collider, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * reach);
  return true;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, int layer_mask,
                      QueryTriggerInteraction triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, max_distance, layer_mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, int layer_mask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  float len = glm::length(direction);
  if (!(len > 0) || !(max_distance > 0)) return out;
  PhysicsWorld& pw = PhysicsWorld::Get();
  pw.Sync();
  float reach = std::min(max_distance, kLongestRay);
  AllHits cb;
  cb.from = ToBt(origin);
  cb.to = ToBt(origin + direction / len * reach);
  cb.filter.mask = layer_mask;
  cb.filter.hit_triggers = HitTriggers(triggers);
  pw.world().rayTest(cb.from, cb.to, cb);
  // Fractions share one ray, so sorting by them sorts by distance; the order of equal ones is
  // unspecified.
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& e : cb.hits) out.push_back(MakeHit(e.collider, e.point, e.normal, e.fraction * reach));
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, int layer_mask,
                                              QueryTriggerInteraction triggers) {
  if (!(radius > 0)) return {};
  PhysicsWorld& pw = PhysicsWorld::Get();
  pw.Sync();
  // The shape and the probe live only for this call and the probe is not added to the world. The
  // result comes in the order of discovery, not by distance.
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  SphereHits cb;
  cb.self = &probe;
  cb.filter.mask = layer_mask;
  cb.filter.hit_triggers = HitTriggers(triggers);
  pw.world().contactTest(&probe, cb);
  return cb.found;
}

// This is a reference to the world's own list, so copy the entries that must outlast the frame.
const std::vector<Impact>& Physics::impacts() { return PhysicsWorld::Get().Impacts(); }

glm::vec3 Physics::gravity() { return PhysicsWorld::Get().Gravity(); }
void Physics::SetGravity(glm::vec3 g) { PhysicsWorld::Get().SetGravity(g); }

}  // namespace engine
