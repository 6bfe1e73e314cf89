#pragma once
// What the physics world keeps for one collision object: a body with its compound, or a static
// collider, a trigger or a character capsule standing alone.
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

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

}  // namespace engine::internal
