#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule (cylinder with round ends) along one local axis of the object.
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  static void Reflect(Reflector<CapsuleCollider>& r);
  /// Middle of the capsule in the object's local space, in metres.
  glm::vec3 center{0.f};
  /// Radius of the round ends, in metres.
  float radius = 0.5f;
  /// Length end to end including the round ends, in metres.
  float height = 2.f;
  /// The local axis the capsule lies along: 0 x, 1 y, 2 z.
  int direction = 1;
  ShapeParams Params() const override {
    return {ShapeParams::Kind::Capsule, center, {radius, height, static_cast<float>(direction)}};
  }
};

}  // namespace engine
