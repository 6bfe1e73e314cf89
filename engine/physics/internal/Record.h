#pragma once
// What the physics world keeps for one collision object: a body with its colliders, or a static
// collider, a trigger or a character capsule standing alone. The Bullet object lives inside the
// record, and records live in a pool, so neighbouring bodies sit side by side in memory.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <variant>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {
class Rigidbody;
class SceneObject;
class Transform;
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

/// One collider of a record: its shape and where it sits on the record's owner.
struct RecordChild {
  Collider* collider = nullptr;       // null once removed, until the record is rebuilt
  Transform* transform = nullptr;     // the collider object's transform
  btCollisionShape* shape = nullptr;  // shared through the shape cache; this child holds one reference
  ShapeParams params;                 // what the shape was built from
  glm::vec3 scale{1.f};               // the collider object's scale the shape was built at
  btTransform local = btTransform::getIdentity();  // pose in the owner's frame (no centre-of-mass shift)
  unsigned long version = 0;          // the collider transform's world version last seen
  bool on_owner = false;              // the collider sits on the owner object itself
};

struct Record {
  /// A record of `kind` with its collision object: a rigid body, or a plain object for triggers.
  explicit Record(RecordKind kind);
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  btCollisionObject* object() const;
  btRigidBody* body() const;

  RecordKind kind;
  Rigidbody* rigidbody = nullptr;   // Body
  Collider* single = nullptr;       // Static, Trigger, Character
  SceneObject* owner = nullptr;     // whose transform drives the collision object
  Transform* owner_transform = nullptr;
  /// Body: compound child i (in compound order); Static, Trigger, Character: the one collider.
  std::vector<RecordChild> children;
  std::unique_ptr<btCompoundShape> compound;  // Body with several colliders or an offset one
  btCollisionShape* placeholder = nullptr;    // Body without colliders: a small ball it moves as
  /// From the owner's pivot to the collision object's frame (the centre of mass for bodies).
  btTransform offset = btTransform::getIdentity();
  btVector3 inertia{1, 1, 1};
  unsigned long owner_version = 0;
  int generation = 0;
  int links = 0;            // constraints and actions using the body
  int list_index = -1;      // place in the world's list of records
  int body_slot = -1;       // Body: place in the world's list of bodies
  bool in_world = false;
  bool needs_rebuild = false;
  bool keep_axes = false;
  bool offset_children = false;  // Body: some collider sits on a descendant, not the owner
  bool offset_is_identity = false;  // Body: the collision object's frame is the owner's pivot
  glm::vec3 prev_position{0.f}, cur_position{0.f};
  glm::quat prev_rotation{1, 0, 0, 0}, cur_rotation{1, 0, 0, 0};
  // Coming to rest (SettlingWorld): where the body was when its rest clock started, the last step
  // in which it left that place or was moved by game code, the step it was held fixed for.
  btTransform anchor = btTransform::getIdentity();
  int moved_step = -1;
  int held_step = -1;
  int awake_slot = -1;  // place in the world's list of awake bodies, or -1
  bool asleep = false;
  bool watched = false;  // its transforms report their moves (standalone colliders; bodies while asleep)
  bool fresh = false;    // listed among the bodies built since the last step
  /// Bullet's contact manifolds with this record's object (kept by SettlingDispatcher).
  std::vector<btPersistentManifold*> manifolds;

 private:
  mutable std::variant<btRigidBody, btCollisionObject> storage_;
};

/// Gives a body record's Bullet object its mass and inertia as the Rigidbody has them (none when kinematic).
void ApplyBodyMass(Record& r);

}  // namespace engine::internal
