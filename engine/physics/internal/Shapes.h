#pragma once
// The numbers the compound rebuild needs about collider shapes: poses, offsets and volumes.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collider.h"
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

}  // namespace engine::internal
