#include "engine/physics/internal/SettlingWorld.h"

#include <algorithm>
#include <cmath>
#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/internal/Record.h"

namespace engine::internal {
namespace {

Record* RecordOf(const btCollisionObject& o) { return static_cast<Record*>(o.getUserPointer()); }

/// Islands as Bullet builds them from overlapping pairs, except that a resting body joins a moving
/// neighbour's island only when that neighbour disturbs it (see SettlingWorld.h), and islands whose
/// bodies all rest are put to sleep before the solve.
class RestingIslands final : public btSimulationIslandManager {
 public:
  explicit RestingIslands(SettlingWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* collision_world, btDispatcher*) override {
    btCollisionObjectArray& objects = collision_world->getCollisionObjectArray();
    bodies_.clear();
    rest_.clear();
    int resting = 0;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (!o->isStaticOrKinematicObject()) {
        o->setIslandTag(static_cast<int>(bodies_.size()));
        bodies_.push_back(o);
        rest_.push_back(world_.Resting(*o));
        resting += rest_.back();
      }
      o->setCompanionId(-1);
      o->setHitFraction(1.f);
    }
    initUnionFind(static_cast<int>(bodies_.size()));
    borders_.clear();

    btOverlappingPairCache* cache = collision_world->getPairCache();
    const int count = cache->getNumOverlappingPairs();
    btBroadphasePair* pairs = count ? cache->getOverlappingPairArrayPtr() : nullptr;
    if (resting == 0) {  // all moving: Bullet's own islands
      for (int i = 0; i < count; ++i) {
        auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (o0->mergesSimulationIslands() && o1->mergesSimulationIslands())
          getUnionFind().unite(o0->getIslandTag(), o1->getIslandTag());
      }
      return;
    }
    // One pass over the pairs: two sleeping bodies need no link (a sleeping body does not join
    // islands through a resting contact); a resting body that a moving neighbour disturbs wakes (a
    // kinematic body on the move always disturbs, as Bullet has it). Links wait until every waking
    // is known, so the woken body does not in turn wake its resting neighbours.
    stirred_.assign(bodies_.size(), 0);
    links_.clear();
    for (int i = 0; i < count; ++i) {
      auto* o0 = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
      auto* o1 = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
      const bool m0 = o0->mergesSimulationIslands(), m1 = o1->mergesSimulationIslands();
      if (m0 && m1) {
        if (o0->getActivationState() == ISLAND_SLEEPING && o1->getActivationState() == ISLAND_SLEEPING) continue;
        const int t0 = o0->getIslandTag(), t1 = o1->getIslandTag();
        links_.emplace_back(t0, t1);
        if (rest_[t0] != rest_[t1] && (rest_[t0] ? world_.Disturbs(*o1) : world_.Disturbs(*o0)))
          stirred_[rest_[t0] ? t0 : t1] = 1;
      } else if (m0 != m1) {
        btCollisionObject* body = m0 ? o0 : o1;
        const btCollisionObject* other = m0 ? o1 : o0;
        if (rest_[body->getIslandTag()] && other->isKinematicObject() && other->hasContactResponse() &&
            other->getActivationState() != ISLAND_SLEEPING)
          stirred_[body->getIslandTag()] = 1;
      }
    }
    for (size_t i = 0; i < bodies_.size(); ++i)
      if (stirred_[i]) {
        rest_[i] = 0;
        bodies_[i]->activate();
      }
    // Bodies alike (both resting or both moving) share an island; a resting one and a moving one
    // that does not disturb it stay apart.
    for (const auto& [t0, t1] : links_) {
      if (rest_[t0] == rest_[t1])
        getUnionFind().unite(t0, t1);
      else
        borders_.push_back(rest_[t0] ? std::pair(t0, t1) : std::pair(t1, t0));
    }
  }

  void storeIslandActivationState(btCollisionWorld* collision_world) override {
    btUnionFind& islands = getUnionFind();
    const int n = static_cast<int>(bodies_.size());
    std::vector<char>& awake = stirred_;  // reused: per island root, whether a member is not resting
    awake.assign(bodies_.size(), 0);
    for (int i = 0; i < n; ++i)
      if (!rest_[i]) awake[islands.find(i)] = 1;
    // A resting body left apart from a moving one: if its own island stays awake anyway (a joint,
    // or another neighbour that disturbs it), the two share it after all; otherwise it sleeps and
    // is held fixed while the moving one's island is solved against it.
    for (const auto& [resting, moving] : borders_) {
      if (awake[islands.find(resting)]) {
        islands.unite(resting, moving);
        awake[islands.find(resting)] = 1;
      } else {
        world_.Hold(*bodies_[resting]);
      }
    }
    btCollisionObjectArray& objects = collision_world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
      btCollisionObject* o = objects[i];
      if (o->isStaticOrKinematicObject()) {
        o->setIslandTag(-1);
        o->setCompanionId(-2);
        continue;
      }
      const int root = islands.find(index);
      islands.getElement(index).m_sz = i;
      o->setCompanionId(-1);
      if (awake[root]) {
        o->setIslandTag(root);
      } else {
        // Asleep now: Bullet's island pass leaves it be, and contacts with awake bodies go to their
        // islands, where it is held fixed.
        o->setIslandTag(-1);
        if (o->getActivationState() != ISLAND_SLEEPING) {
          o->setActivationState(ISLAND_SLEEPING);
          o->setInterpolationWorldTransform(o->getWorldTransform());  // no longer predicted
          if (btRigidBody* b = btRigidBody::upcast(o)) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
          }
        }
      }
      ++index;
    }
  }

 private:
  SettlingWorld& world_;
  std::vector<btCollisionObject*> bodies_;  // by union-find index
  std::vector<char> rest_;                  // by union-find index: resting and not woken this step
  std::vector<char> stirred_;
  std::vector<std::pair<int, int>> links_;    // pairs of bodies that may share an island
  std::vector<std::pair<int, int>> borders_;  // (resting, moving) pairs left in separate islands
};

/// The island a constraint is solved with: its first body's, or its second's when the first has
/// none (static, kinematic or asleep), as Bullet orders them.
int IslandOf(const btTypedConstraint* c) {
  const int a = c->getRigidBodyA().getIslandTag();
  return a >= 0 ? a : c->getRigidBodyB().getIslandTag();
}

/// Hands each awake island's bodies, contacts and joints to the solver in batches, as Bullet's own
/// callback does, but finds an island's joints by binary search in the island-sorted list (Bullet
/// scans the whole list for every island: the square of the count for a scene of many islands and
/// joints, such as a save being loaded).
class BatchingSolve final : public btSimulationIslandManager::IslandCallback {
 public:
  BatchingSolve(btConstraintSolver& solver, btContactSolverInfo& info, btDispatcher* dispatcher, btIDebugDraw* draw,
                btTypedConstraint** sorted, int count)
      : solver_(solver), info_(info), dispatcher_(dispatcher), draw_(draw), sorted_(sorted), count_(count) {}

  void processIsland(btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds, int manifold_count,
                     int island) override {
    if (island < 0) {  // not split: everything at once
      solver_.solveGroup(bodies, body_count, manifolds, manifold_count, sorted_, count_, info_, draw_, dispatcher_);
      return;
    }
    btTypedConstraint** end = sorted_ + count_;
    btTypedConstraint** first =
        std::lower_bound(sorted_, end, island, [](const btTypedConstraint* c, int id) { return IslandOf(c) < id; });
    btTypedConstraint** last =
        std::upper_bound(first, end, island, [](int id, const btTypedConstraint* c) { return id < IslandOf(c); });
    if (info_.m_minimumSolverBatchSize <= 1) {
      solver_.solveGroup(bodies, body_count, manifolds, manifold_count, first, int(last - first), info_, draw_,
                         dispatcher_);
      return;
    }
    bodies_.insert(bodies_.end(), bodies, bodies + body_count);
    manifolds_.insert(manifolds_.end(), manifolds, manifolds + manifold_count);
    constraints_.insert(constraints_.end(), first, last);
    if (int(constraints_.size() + manifolds_.size()) > info_.m_minimumSolverBatchSize) SolveBatch();
  }

  /// Solves what is gathered.
  void SolveBatch() {
    solver_.solveGroup(bodies_.empty() ? nullptr : bodies_.data(), int(bodies_.size()),
                       manifolds_.empty() ? nullptr : manifolds_.data(), int(manifolds_.size()),
                       constraints_.empty() ? nullptr : constraints_.data(), int(constraints_.size()), info_, draw_,
                       dispatcher_);
    bodies_.clear();
    manifolds_.clear();
    constraints_.clear();
  }

 private:
  btConstraintSolver& solver_;
  btContactSolverInfo& info_;
  btDispatcher* dispatcher_;
  btIDebugDraw* draw_;
  btTypedConstraint** sorted_;
  int count_;
  std::vector<btCollisionObject*> bodies_;
  std::vector<btPersistentManifold*> manifolds_;
  std::vector<btTypedConstraint*> constraints_;
};

/// Cosine of the angle between two rotations: (trace(Aᵀ·B) − 1) / 2.
float CosAngleBetween(const btMatrix3x3& a, const btMatrix3x3& b) {
  return (a[0].dot(b[0]) + a[1].dot(b[1]) + a[2].dot(b[2]) - 1.f) * 0.5f;
}

}  // namespace

btPersistentManifold* SettlingDispatcher::getNewManifold(const btCollisionObject* a, const btCollisionObject* b) {
  btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(a, b);
  for (const btCollisionObject* o : {a, b})
    if (Record* r = o ? RecordOf(*o) : nullptr) r->manifolds.push_back(manifold);
  return manifold;
}

void SettlingDispatcher::releaseManifold(btPersistentManifold* manifold) {
  const bool touching = manifold->getNumContacts() > 0;
  for (const btCollisionObject* o : {manifold->getBody0(), manifold->getBody1()}) {
    if (!o) continue;
    if (touching && o->getActivationState() == ISLAND_SLEEPING && !o->isStaticOrKinematicObject()) o->activate();
    if (Record* r = RecordOf(*o)) {
      auto it = std::find(r->manifolds.begin(), r->manifolds.end(), manifold);
      if (it != r->manifolds.end()) {
        *it = r->manifolds.back();
        r->manifolds.pop_back();
      }
    }
  }
  btCollisionDispatcher::releaseManifold(manifold);
}

SettlingWorld::SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The base made its own island manager; ours takes its place (the base frees it the same way).
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* memory = btAlignedAlloc(sizeof(RestingIslands), 16);
  m_islandManager = new (memory) RestingIslands(*this);
}

void SettlingWorld::MarkMoved(Record& r) const { r.moved_step = steps_; }

void SettlingWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  object->setWorldArrayIndex(m_collisionObjects.size());
  m_collisionObjects.push_back(object);
  btVector3 min, max;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), min, max);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  object->setBroadphaseHandle(getBroadphase()->createProxy(min - threshold, max + threshold,
                                                           object->getCollisionShape()->getShapeType(), object, group,
                                                           mask, m_dispatcher1));
}

void SettlingWorld::Forget(Record& r) {
  if (r.awake_slot >= 0 && size_t(r.awake_slot) < awake_.size() && awake_[r.awake_slot] == &r)
    awake_[r.awake_slot] = nullptr;
  r.awake_slot = -1;
  std::replace(fell_asleep_.begin(), fell_asleep_.end(), &r, static_cast<Record*>(nullptr));
  std::replace(woke_.begin(), woke_.end(), &r, static_cast<Record*>(nullptr));
}

bool SettlingWorld::Resting(const btCollisionObject& o) const {
  const int state = o.getActivationState();
  return state == WANTS_DEACTIVATION || state == ISLAND_SLEEPING;
}

bool SettlingWorld::Disturbs(const btCollisionObject& o) const {
  if (o.getActivationState() == ISLAND_SLEEPING) return false;
  const Record* r = RecordOf(o);
  if (r && r->moved_step == steps_) return true;
  const btRigidBody* b = btRigidBody::upcast(&o);
  if (!b) return false;
  const float wake = std::max(kWakeSpeed, 1.5f * b->getLinearSleepingThreshold());
  return b->getLinearVelocity().length2() > wake * wake;
}

void SettlingWorld::Hold(btCollisionObject& o) {
  btRigidBody* b = btRigidBody::upcast(&o);
  Record* r = RecordOf(o);
  if (!b || !r || r->held_step == steps_) return;
  r->held_step = steps_;
  held_.push_back(b);
}

void SettlingWorld::solveConstraints(btContactSolverInfo& info) {
  // Sleeping bodies that awake ones touch take part in the solve as fixed bodies.
  for (btRigidBody* b : held_) {
    b->setMassProps(0, btVector3(0, 0, 0));
    b->updateInertiaTensor();
  }
  // Bullet's solve pass, with the joints of each island found by search (see BatchingSolve).
  m_sortedConstraints.resize(m_constraints.size());
  for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
  m_sortedConstraints.quickSort([](const btTypedConstraint* a, const btTypedConstraint* b) { return IslandOf(a) < IslandOf(b); });
  BatchingSolve batches(*m_constraintSolver, info, getDispatcher(), getDebugDrawer(),
                        m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr, m_sortedConstraints.size());
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
  m_islandManager->buildAndProcessIslands(getDispatcher(), this, &batches);
  batches.SolveBatch();
  m_constraintSolver->allSolved(info, getDebugDrawer());
  for (btRigidBody* b : held_) ApplyBodyMass(*RecordOf(*b));
  held_.clear();
}

void SettlingWorld::predictUnconstraintMotion(btScalar seconds) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
    b->applyDamping(seconds);
    b->predictIntegratedTransform(seconds, b->getInterpolationWorldTransform());
  }
}

void SettlingWorld::updateActivationState(btScalar seconds) {
  ++steps_;
  awake_.clear();
  fell_asleep_.clear();
  woke_.clear();
  const float rest_distance2 = kRestDistance * kRestDistance;
  const float rest_cos = std::cos(kRestAngle);
  const bool may_sleep = !gDisableDeactivation && gDeactivationTime > 0;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    const int state = b->getActivationState();
    Record* r = RecordOf(*b);
    if (state == ISLAND_SLEEPING) {
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
    } else if (b->getLinearSleepingThreshold() <= 0 && state != DISABLE_DEACTIVATION) {
      b->setDeactivationTime(0.f);  // kept awake
      b->setActivationState(ACTIVE_TAG);
    } else if (state != DISABLE_DEACTIVATION && !b->isStaticOrKinematicObject() && r) {
      // The rest clock runs while the body is slow or stays where the clock started.
      const btTransform& at = b->getWorldTransform();
      const float clock = b->getDeactivationTime();
      if (clock == 0) r->anchor = at;
      const float lin = b->getLinearSleepingThreshold(), ang = b->getAngularSleepingThreshold();
      const bool slow = b->getLinearVelocity().length2() < lin * lin && b->getAngularVelocity().length2() < ang * ang;
      const bool left = (at.getOrigin() - r->anchor.getOrigin()).length2() > rest_distance2 ||
                        CosAngleBetween(at.getBasis(), r->anchor.getBasis()) < rest_cos;
      if (left) r->anchor = at;
      const bool rests = lin > 0 && ang > 0 && (slow || !left);
      b->setDeactivationTime(rests ? clock + seconds : 0.f);
      if (rests && may_sleep && (state == WANTS_DEACTIVATION || clock + seconds > kRestTime))
        b->setActivationState(WANTS_DEACTIVATION);
      else
        b->setActivationState(ACTIVE_TAG);
    } else {
      // Kinematic bodies and those kept awake: as Bullet has them.
      b->updateDeactivation(seconds);
      if (b->wantsSleeping() && b->isStaticOrKinematicObject())
        b->setActivationState(ISLAND_SLEEPING);
      else if (!b->wantsSleeping() && state != DISABLE_DEACTIVATION)
        b->setActivationState(ACTIVE_TAG);
    }
    if (!r) continue;
    const bool sleeping = b->getActivationState() == ISLAND_SLEEPING;
    if (sleeping != r->asleep) {
      r->asleep = sleeping;
      (sleeping ? fell_asleep_ : woke_).push_back(r);
    }
    r->awake_slot = sleeping ? -1 : static_cast<int>(awake_.size());
    if (!sleeping) awake_.push_back(r);
  }
}

}  // namespace engine::internal
