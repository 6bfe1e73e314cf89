/*
 * Computes a collider's volume, by formula for boxes, balls and capsules and from the bounding box
 * for meshes.
 */
#include "engine/physics/internal/Shapes.h"

#include <algorithm>
#include <cmath>


namespace engine::internal {

float Volume(const ShapeParams& p, const glm::vec3& scale, const btCollisionShape* shape) {
  constexpr float kPi = 3.14159265f;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box:
      return std::abs(p.dims.x * p.dims.y * p.dims.z) * s.x * s.y * s.z;
    case ShapeParams::Kind::Sphere: {
      float r = p.dims.x * std::max({s.x, s.y, s.z});
      return 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Capsule: {
      // The shape must not be null here; it already holds scaled sizes. getHalfHeight leaves out
      // the round ends, so radius 0.5 and h 1 give 0.785 + 0.524.
      auto* c = static_cast<const btCapsuleShape*>(shape);
      float r = c->getRadius(), h = 2 * c->getHalfHeight();
      return kPi * r * r * h + 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Mesh: {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 d = mx - mn;
      return d.x() * d.y() * d.z();
    }
  }
  return 1.f;
}

}  // namespace engine::internal
