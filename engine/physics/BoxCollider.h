#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box around the object's pivot (plus center), scaled with the object.
class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  static void Reflect(Reflector<BoxCollider>& r);
  /// Middle of the box in the object's local space, in metres.
  glm::vec3 center{0.f};
  /// Edge lengths in the object's local space, in metres.
  glm::vec3 size{1.f};
  ShapeParams Params() const override { return {ShapeParams::Kind::Box, center, size}; }
};

}  // namespace engine
