#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball around the object's pivot (plus center); its radius grows with the largest scale axis.
class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  static void Reflect(Reflector<SphereCollider>& r);
  /// Middle of the ball in the object's local space, in metres.
  glm::vec3 center{0.f};
  /// Radius in the object's local space, in metres.
  float radius = 0.5f;
  ShapeParams Params() const override { return {ShapeParams::Kind::Sphere, center, {radius, 0.f, 0.f}}; }
};

}  // namespace engine
