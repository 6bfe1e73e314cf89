#pragma once
// A first-person walker on a rigid body whose gravity may point any way: it turns itself upright
// against its own gravity, probes for ground along it, walks relative to where the head looks and
// jumps. It reads the keyboard and mouse itself; nothing else in the game uses it.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class GravityFPSWalker : public engine::Component {
  ENGINE_COMPONENT(GravityFPSWalker)
 public:
  static void Reflect(engine::Reflector<GravityFPSWalker>& r);

  /// The head (camera) transform: turned by the mouse, the frame walking directions are read in.
  engine::Ref<engine::Transform> LookTransform;
  /// The gravity acting on this body, m/s²; its direction is down for the walker.
  glm::vec3 Gravity{0, -9.81f, 0};
  /// Fraction of the remaining turn toward upright taken each physics step.
  float RotationRate = 0.1f;
  /// Walking speed, m/s.
  float Velocity = 8;
  /// Largest velocity change per physics step on the ground, m/s.
  float GroundControl = 1;
  /// Largest velocity change per physics step in the air, m/s.
  float AirControl = 0.2f;
  /// Upward speed of a jump, m/s.
  float JumpVelocity = 5;
  /// Length of the ground probe from the body's origin along Gravity, metres.
  float GroundHeight = 1.1f;
  /// A jump was asked for since the last physics step.
  bool jump = false;
  /// The body moved (its own).
  engine::Ref<engine::Rigidbody> rigidbody;
  /// Mouse sensitivity: degrees per unit of mouse axis.
  float camSpeed = 0;
  /// The look angles in degrees: x pitch (positive looks down), y yaw.
  glm::vec3 rotation{0.f};

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  /// Whether the last physics step found ground along Gravity.
  bool grounded() const { return grounded_; }

 private:
  bool GroundTest() const;
  bool grounded_ = false;
};

}  // namespace game
