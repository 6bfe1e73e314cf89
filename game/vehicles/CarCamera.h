#pragma once
// The chase camera rig of a map scene: while active it glides onto its target's position and turns
// after its heading each physics step, holding still while the target spins fast. The camera proper
// hangs under the rig at an offset, so the view trails the car.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CarCamera : public engine::Component {
  ENGINE_COMPONENT(CarCamera)
 public:
  static void Reflect(engine::Reflector<CarCamera>& r);

  /// The followed transform: the car's seat.
  engine::Ref<engine::Transform> m_Target;
  /// Position follow rate, per second.
  float m_MoveSpeed = 3;
  /// Rotation follow rate, per second.
  float m_TurnSpeed = 1;
  /// Rate at which the rig's up follows the target's, per second; 0 or less keeps world up.
  float m_RollSpeed = 0.2f;
  /// Aim along the target's velocity instead of its forward direction.
  bool m_FollowVelocity = false;
  /// Keep the target's pitch; off flattens the aim to the horizontal plane.
  bool m_FollowTilt = true;
  /// Target yaw rate, degrees a second, at and above which the rig stops turning; 0 or less: no limit.
  float m_SpinTurnLimit = 90;
  /// Speed, metres a second, above which velocity following takes the velocity's direction.
  float m_TargetVelocityLowerLimit = 4;
  /// Smoothing time, seconds, of the turn amount when following the velocity.
  float m_SmoothTurnTime = 0.2f;
  /// Target yaw at the previous step, degrees.
  float m_LastFlatAngle = 0;
  /// Factor 0..1 on the rotation follow rate.
  float m_CurrentTurnAmount = 0;
  /// Rate of change of the turn amount, per second, carried between steps.
  float m_TurnSpeedVelocityChange = 0;
  /// The rig's current up direction.
  glm::vec3 m_RollUp{0, 1, 0};
  /// The rigid body on the target's object, read when following the velocity.
  engine::Ref<engine::Rigidbody> targetRigidbody;

  void OnPhysicsStep() override;

  /// Follows `target` (none: stops following); a target also sets `targetRigidbody`.
  void SetTarget(engine::Transform* target);
  /// One follow step of `deltaTime` seconds; nothing without a target or a positive step.
  void FollowTarget(float deltaTime);
};

}  // namespace game
