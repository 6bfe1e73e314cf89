#pragma once
// The Bullet world behind the physics components: one record (collision object) per body, per
// static collider, per trigger and per character controller; the fixed step; triggers; queries.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/EngineSystem.h"

namespace engine {
class Rigidbody;
class GameObject;
}  // namespace engine

namespace engine::internal {

enum class RecordKind { Body, Static, Trigger, Character };

/// Collision groups; kinematic bodies and triggers get their own so each sees the other.
enum : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 64,
  kGroupAll = -1,
};

struct Record {
  RecordKind kind = RecordKind::Static;
  Rigidbody* rigidbody = nullptr;  // Body
  Collider* single = nullptr;      // Static, Trigger, Character
  GameObject* owner = nullptr;     // whose transform drives the collision object
  std::vector<Collider*> children; // Body: compound child i (null once removed, until rebuilt)
  std::vector<ShapeParams> params;
  std::vector<btTransform> child_local;  // pose in the owner's frame (without the centre-of-mass shift)
  std::vector<glm::vec3> child_scale;
  std::vector<unsigned long> child_version;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::shared_ptr<const CollisionMesh>> meshes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> mesh_arrays;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btCollisionObject> object;
  /// From the owner's pivot to the collision object's frame (the centre of mass for bodies).
  btTransform offset = btTransform::getIdentity();
  btVector3 inertia{1, 1, 1};
  unsigned long owner_version = 0;
  int generation = 0;
  int links = 0;  // constraints and actions using the body
  bool in_world = false;
  bool needs_rebuild = false;
  bool touching = false;
  bool keep_axes = false;
  float applied_drag = -1.f, applied_angular_drag = -1.f, applied_sleep = -1.f;
  glm::vec3 prev_position{0.f}, cur_position{0.f};
  glm::quat prev_rotation{1, 0, 0, 0}, cur_rotation{1, 0, 0, 0};

  btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
};

/// Joints and vehicles: something built on bodies that must leave the world before they change.
class Attachment {
 public:
  virtual ~Attachment() = default;
  /// Builds its constraint or action and adds it; false when its bodies are not there yet.
  virtual bool Attach() = 0;
  /// Takes it out of the world.
  virtual void Detach() = 0;
  virtual bool Uses(const Record* record) const = 0;
  /// Before and after each step (control inputs, breaking, projection).
  virtual void PreStep(float /*seconds*/) {}
  virtual void PostStep(float /*seconds*/) {}
  bool attached = false;
};

class PhysicsWorld final : public EngineSystem, public ContextModule {
 public:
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

  /// Rebuilds what changed and pushes moved transforms into the world (before a step or a query).
  void Sync();
  btDiscreteDynamicsWorld& world() { return *world_; }

  // Body state changes from Rigidbody.
  void ApplyKinematic(Record& r);
  void ApplyGravity(Record& r);
  void ApplyFreeze(Record& r);
  void ApplyMass(Record& r);

  Bounds BoundsOf(const Collider& c);
  glm::vec3 Gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g);

  /// The collider a ray or contact hit on a collision object (child index for bodies).
  static Collider* ColliderAt(const btCollisionObject* object, int child_index);
  static Record* RecordOf(const btCollisionObject* object);
  static Record* RecordOf(const Rigidbody& rb);
  /// The registered Rigidbody on the object or its nearest ancestor with one.
  static Rigidbody* OwningBody(const GameObject& object);

  // EngineSystem
  void FixedStep(float seconds) override;
  /// Places interpolated bodies between their last two steps, so Update and drawing see one
  /// smooth motion whether or not this frame stepped.
  void AfterFixedSteps() override;

 private:
  void RebuildStructure();
  void PushTransforms(bool full_check);
  void RebuildBody(Record& r, const std::vector<Collider*>& colliders);
  void BuildSingle(Record& r);
  Record* CreateSingle(Collider& c, RecordKind kind);
  void DestroyRecord(Record* r);
  void AddToWorld(Record& r);
  void RemoveFromWorld(Record& r);
  void ApplyPending(float seconds);
  void AfterStep(float seconds);
  void EmitExitsFor(const Collider& c);
  struct PairKey {
    ObjectId trigger, other;
    bool operator<(const PairKey& o) const;
    bool operator==(const PairKey& o) const = default;
  };
  void Deliver(const PairKey& pair, bool enter);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<Record>> records_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Attachment*> attachments_;
  std::vector<PairKey> pairs_;
  glm::vec3 gravity_{0.f, -9.81f, 0.f};
  bool dirty_ = false;
  float last_step_ = 0.02f;
};

}  // namespace engine::internal
