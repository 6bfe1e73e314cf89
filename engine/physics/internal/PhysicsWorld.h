#pragma once
// The Bullet world behind the physics components: one record (collision object) per body, per
// static collider, per trigger and per character controller; the physics step; triggers; queries.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/physics/internal/Attachment.h"
#include "engine/physics/internal/CrowdSpreader.h"
#include "engine/physics/internal/PairGuard.h"
#include "engine/physics/internal/Record.h"
#include "engine/physics/internal/RecordPool.h"
#include "engine/physics/internal/SettlingWorld.h"
#include "engine/physics/internal/ShapeCache.h"
#include "engine/scene/EngineSystem.h"

namespace engine::internal {

class PhysicsWorld final : public EngineSystem, public ContextModule {
 public:
  /// Rolling friction of bodies with a round collider (sphere, capsule), metres: with the ground's
  /// friction, a ball or barrel rolling at a few metres a second stops within a few seconds.
  static constexpr float kRollingResistance = 0.03f;
  /// Bodies entering before one step from which their pairs are found together in that step.
  static constexpr long kPairsFoundTogether = 64;
  /// The physics world of the engine context, made on first use.
  static PhysicsWorld& Get();
  PhysicsWorld();
  ~PhysicsWorld() override;

  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddAttachment(Attachment& a);
  void RemoveAttachment(Attachment& a);
  /// Detaches every attachment on this record; they re-attach at the next sync.
  void DetachUsers(const Record* record);
  void AddConstraint(btTypedConstraint* c, Record* a, Record* b);
  void RemoveConstraint(btTypedConstraint* c, Record* a, Record* b);
  void AddAction(btActionInterface* action, Record* r);
  void RemoveAction(btActionInterface* action, Record* r);
  void MarkDirty() { dirty_ = true; }
  /// Lists a body whose moves, forces or impulses wait for the next step.
  void QueuePending(Rigidbody& rb);

  /// Rebuilds what changed and pushes moved transforms into the world (before a step or a query).
  void Sync();
  btDiscreteDynamicsWorld& world() { return *world_; }
  /// Whether new contacts between moving bodies are being refused (bodies inside one another).
  bool ContactsCapped() const { return guard_ && guard_->Capped(); }

  // Body state changes from Rigidbody.
  void ApplyKinematic(Record& r);
  void ApplyGravity(Record& r);
  void ApplyFreeze(Record& r);

  Bounds BoundsOf(const Collider& c);
  /// Distinct collision shapes alive (shared between colliders of the same kind and size).
  size_t ShapeCount() const { return shapes_.size(); }
  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  /// The collider a ray or contact hit on a collision object (child index for bodies).
  static Collider* ColliderAt(const btCollisionObject* object, int child_index);
  static Record* RecordOf(const btCollisionObject* object);
  static Record* RecordOf(const Rigidbody& rb);
  /// The registered Rigidbody on the object or its nearest ancestor with one.
  static Rigidbody* OwningBody(const SceneObject& object);

  // EngineSystem
  void PhysicsStep(float seconds) override;
  /// Places interpolated bodies between their last two steps, so OnFrame and drawing see one
  /// smooth motion whether or not this frame stepped.
  void AfterPhysicsSteps() override;
  /// A collider or body may have moved to another body: the structure is rebuilt before the next step.
  void HierarchyChanged(SceneObject& object) override;

 private:
  void RebuildStructure();
  /// Closes the gaps removed bodies and colliders left in their lists (their order kept).
  void CloseListGaps();
  /// Marks the records whose colliders changed shape or trigger flag since they were built: those
  /// of awake, new and kinematic bodies and of standalone colliders (a sleeping body's colliders
  /// are compared once it wakes).
  void CheckShapes();
  /// Pushes moved transforms into the world: awake, new and kinematic bodies are compared with
  /// their transforms, sleeping bodies and standalone colliders are watched.
  void PushTransforms();
  /// Pushes one record's moved transform (and, for a body, its moved child colliders).
  void PushRecord(Record& r);
  /// Pushes the records of a watched transform that moved.
  void PushWatched(Transform& t);
  /// Starts or stops watching a record's transforms (its owner's and its child colliders').
  static void SetWatched(Record& r, bool watched);
  /// Records the child colliders' transform versions as seen (after the layer moved the owner).
  static void SeeChildren(Record& r);
  /// After a step: bodies that fell asleep keep their last pose and are watched; woken ones polled.
  void ApplySleepChanges();
  /// Rebuilds a body's shape from `colliders` around its centre of mass, keeping every world pose,
  /// the body's mass and its velocities.
  void RebuildBody(Record& r, const std::vector<Collider*>& colliders);
  /// Puts a rebuilt body's children and shape in place of the old ones.
  void SwapChildren(Record& r, std::vector<RecordChild> children, std::unique_ptr<btCompoundShape> compound,
                    btCollisionShape* shape, btCollisionShape* placeholder);
  /// Takes a collider out of the body record it was a child of; the body rebuilds.
  static void Unlink(Collider& c, Record& body);
  void BuildSingle(Record& r);
  Record* CreateRecord(RecordKind kind, SceneObject* owner);
  Record* CreateSingle(Collider& c, RecordKind kind);
  void DestroyRecord(Record* r);
  /// Gives back the record's shapes and compound.
  void ReleaseShapes(Record& r);
  void AddToWorld(Record& r);
  void RemoveFromWorld(Record& r);
  void ApplyPending(float seconds);
  void AfterStep(float seconds);
  struct PairKey {
    ObjectId trigger, other;
    bool operator<(const PairKey& o) const;
    bool operator==(const PairKey& o) const = default;
  };
  /// Stamps the bodies touching something and lists the collider pairs inside triggers.
  std::vector<PairKey> CollectContacts();
  /// Writes each active dynamic body's pose back to its object.
  void WriteBackPoses(float seconds);
  /// Delivers the exits and enters between the last step's pairs and these.
  void UpdateTriggerPairs(std::vector<PairKey> now);
  void EmitExitsFor(const Collider& c);
  void Deliver(const PairKey& pair, bool enter);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<SettlingDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SettlingWorld> world_;
  std::unique_ptr<PairGuard> guard_;
  CrowdSpreader crowds_;  // bodies entering since the last step, by place
  RecordPool pool_;
  ShapeCache shapes_;
  std::vector<Record*> records_;  // every live record (each knows its place)
  std::vector<Collider*> colliders_;    // in registration order; null where one went
  std::vector<Record*> bodies_;         // body records in registration order; null where one went
  size_t holes_ = 0;                    // nulls in the two lists above
  std::vector<Record*> fresh_;          // bodies built since the last step (not yet in the awake list)
  std::vector<Record*> kinematic_;      // kinematic bodies (Bullet counts them as static)
  std::vector<Record*> singles_;        // standalone colliders: static, trigger, character
  std::vector<Rigidbody*> pending_;     // bodies with moves, forces or impulses for the next step
  std::vector<Attachment*> attachments_;
  std::vector<PairKey> pairs_;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  bool dirty_ = false;
  float last_step_ = 0.02f;
  int step_ = 0;  // steps taken; a collision object touching something this step carries it

};

}  // namespace engine::internal
