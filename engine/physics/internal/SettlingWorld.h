#pragma once
// Bullet's dynamics world with the engine's way of coming to rest. Bullet lets a whole island of
// touching bodies sleep only once every one of them has been slower than its threshold for two
// seconds, so one prop jittering or creeping in a pile of a thousand keeps the pile awake. Here:
// - a body's rest clock also runs while it stays within a small distance and angle of where the
//   clock started, however its velocity flickers (jitter in place is rest), and a second of rest
//   lets it sleep;
// - a resting body is linked into a moving neighbour's island only when that neighbour disturbs it
//   (left its place in the last step, or moves faster than a wake speed), and such a neighbour wakes
//   only the bodies it touches, not their resting neighbours;
// - an island whose bodies all rest sleeps at once, and a sleeping body touching an awake one is
//   held fixed in the awake island's solve, so the awake body rests on it as on the ground;
// - a sleeping body whose contact with something goes away (that thing removed, rebuilt or moved
//   off) wakes (SettlingDispatcher), so nothing sleeps in the air.
// See docs/ARCHITECTURE.md ("Physics") for the whole picture.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::internal {

struct Record;

/// Bullet's dispatcher, listing each record's contact manifolds with the record (so contacts are
/// read for awake bodies and triggers only) and waking the sleeping side of every contact it
/// gives up.
class SettlingDispatcher final : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
  void releaseManifold(btPersistentManifold* manifold) override;
};

class SettlingWorld final : public btDiscreteDynamicsWorld {
 public:
  SettlingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);

  /// Seconds a body rests (slow, or in its place) before it may sleep.
  static constexpr float kRestTime = 1.f;
  /// How far (metres) and how much (radians) a body may drift from where its rest clock started
  /// and still count as resting.
  static constexpr float kRestDistance = 0.01f;
  static constexpr float kRestAngle = 0.035f;
  /// A moving body faster than this (m/s, or three times its own sleep threshold if that is more)
  /// wakes the resting bodies it touches even before it has left its place.
  static constexpr float kWakeSpeed = 0.15f;

  /// The bodies awake after the last step, in Bullet's order (null where a record went since).
  const std::vector<Record*>& awake() const { return awake_; }
  /// Bodies that fell asleep, and that woke, in the last step.
  const std::vector<Record*>& fell_asleep() const { return fell_asleep_; }
  const std::vector<Record*>& woke() const { return woke_; }
  /// A body moved by game code between steps disturbs its resting neighbours in the next step.
  void MarkMoved(Record& r) const;
  /// Drops a record that is going away from the lists above.
  void Forget(Record& r);
  /// Steps taken so far.
  int steps() const { return steps_; }

  /// Bullet's, except that the object enters the broadphase with the box its first step gives it
  /// (grown by the contact threshold), so that step finds it in place instead of moving it.
  void addCollisionObject(btCollisionObject* object, int group, int mask) override;

  // Used by the island manager.
  bool Resting(const btCollisionObject& o) const;
  bool Disturbs(const btCollisionObject& o) const;
  void Hold(btCollisionObject& o);

 protected:
  /// Bullet's damping and predicted poses, for awake bodies only (a sleeping body has no velocity).
  void predictUnconstraintMotion(btScalar seconds) override;
  void updateActivationState(btScalar seconds) override;
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  std::vector<Record*> awake_;
  std::vector<Record*> fell_asleep_, woke_;
  std::vector<btRigidBody*> held_;  // sleeping bodies fixed for this step's solve
  int steps_ = 0;
};

}  // namespace engine::internal
