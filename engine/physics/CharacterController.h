#pragma once
// An upright capsule moved by code, not by forces: Move slides along walls, climbs steps up to
// stepOffset and lands on ground no steeper than slopeLimit. Other bodies and triggers see it.
#include "engine/physics/Collider.h"

namespace engine {

/// Which sides the last Move touched something on (bit flags).
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Collider {
  ENGINE_COMPONENT(CharacterController)
 public:
  static void Reflect(Reflector<CharacterController>& r);

  /// Capsule radius, metres.
  float radius = 0.5f;
  /// Capsule length end to end, metres.
  float height = 2.f;
  /// Capsule middle relative to the object's position, metres (the capsule never turns).
  glm::vec3 center{0.f};
  /// Highest step climbed while walking, metres.
  float stepOffset = 0.3f;
  /// Steepest ground that counts as floor, degrees.
  float slopeLimit = 45.f;
  /// Gap kept between the capsule and what it touches, metres.
  float skinWidth = 0.08f;

  /// Moves by a world displacement in metres; returns CollisionFlags bits.
  int Move(glm::vec3 displacement);
  /// Whether the last Move ended standing on floor.
  bool isGrounded() const { return grounded_; }
  /// Speed of the last Move, m/s.
  glm::vec3 velocity() const { return velocity_; }
  /// Flags of the last Move.
  int collisionFlags() const { return flags_; }

  ShapeParams Params() const override { return {ShapeParams::Kind::Capsule, center, {radius, height, 1.f}}; }

 private:
  bool grounded_ = false;
  glm::vec3 velocity_{0.f};
  int flags_ = CollidedNone;
};

}  // namespace engine
