#pragma once
// Bullet shapes from collider parameters, and the numbers the compound rebuild needs about them.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine::internal {

/// A transform's world pose as a Bullet transform (no scale).
inline btTransform PoseOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

/// The shape's own offset inside its object: the collider centre, scaled with the object.
inline btTransform CenterOffset(const ShapeParams& p, const glm::vec3& scale) {
  return btTransform(btQuaternion::getIdentity(), ToBt(p.center * scale));
}

/// The shape's volume in m³, which shares out a body's mass between its colliders.
float Volume(const ShapeParams& p, const glm::vec3& scale, const btCollisionShape* shape);

/// A shape and what it reads from: a mesh shape keeps its triangles and their index array.
struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  std::shared_ptr<const CollisionMesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// Builds the collider's shape at the object's scale; a mesh on a moving body becomes its convex
/// hull. The shape is null when there is nothing to collide with.
BuiltShape BuildShape(const Collider& c, const ShapeParams& p, const glm::vec3& scale, bool moving);

}  // namespace engine::internal
