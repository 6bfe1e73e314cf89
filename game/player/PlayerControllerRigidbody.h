#pragma once
// The player as a physics body: walks relative to where the camera looks by velocity changes in
// each physics step, jumps, flies through everything, may tumble like a ragdoll; turns the view
// every frame from the input manager's look delta.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class PlayerControllerRigidbody : public engine::Component {
  ENGINE_COMPONENT(PlayerControllerRigidbody)
 public:
  static void Reflect(engine::Reflector<PlayerControllerRigidbody>& r);

  /// The view camera, a child of the body.
  engine::Ref<engine::Transform> camera;
  /// Whether the look input turns the view (off while paused); set true before the first frame.
  bool rotate = false;

  /// Walking speed, metres a second.
  float playerSpeed = 0;
  /// Look sensitivity.
  float camSpeed = 0;
  /// Rate at which the view catches up with its target orientation, per second.
  float smooth_time = 0;
  /// Flying speed, metres a second.
  float fly_speed = 0;
  /// The body's own gravity, m/s² (world gravity does not act on the player).
  glm::vec3 Gravity{0, -9.81f, 0};
  /// Length of the ground probe from the body's origin along Gravity, metres.
  float GroundHeight = 1.1f;
  /// Largest velocity change per physics step on the ground, m/s.
  float GroundControl = 1;
  /// Largest velocity change per physics step in the air, m/s.
  float AirControl = 0.2f;
  /// Upward speed of a jump, m/s.
  float JumpVelocity = 5;
  /// Walking speed factor while Shift is held under the keyboard scheme (sprinting).
  float sprint_factor = 1.6f;
  /// Touch buttons held while flying: rise, sink (set by the on-screen buttons' press and release).
  bool rise = false;
  bool sink = false;

  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  void Jump() { jump_ = true; }
  void RiseDown() { rise = true; }
  void RiseUp() { rise = false; }
  void SinkDown() { sink = true; }
  void SinkUp() { sink = false; }
  /// While flying, the vertical input: +1 rises, -1 sinks (Space, and Ctrl or C, under the keyboard
  /// scheme; the rise and sink buttons on touch).
  float FlyLift() const;
  /// Whether the player sprints this step (Shift held under the keyboard scheme).
  bool Sprinting() const;
  /// Toggles flying; the collider becomes a trigger volume while flying (the body passes through everything).
  virtual void Fly();
  void Ragdoll();
  /// The movement input turned by the camera's heading relative to the body, on the body's
  /// horizontal axes (x right, z forward).
  glm::vec3 CurDir() const;

  bool flying() const { return fly_; }
  bool jump_pending() const { return jump_; }
  /// The view's target angles in degrees: x pitch (positive looks down), y yaw.
  const glm::vec3& view_rotation() const { return rotation_; }
  /// Whether the last physics step found ground under the body.
  bool grounded() const { return grounded_; }
  /// Jumps made so far (one more at each physics step a jump leaves the ground).
  int jumps() const { return jumps_; }

 protected:
  bool GroundTest();
  void ApplyWalk(const glm::vec3& target_world, bool grounded);
  engine::Ref<engine::CapsuleCollider> collider_;
  engine::Ref<engine::Rigidbody> m_rigidbody_;
  bool jump_ = false;
  bool fly_ = false;
  bool grounded_ = false;
  int jumps_ = 0;
  glm::vec3 rotation_{0.f};

 private:
  void TurnView();
};

/// The older controller: yaw turns the body, pitch the camera; no jump key; flying keeps the
/// collider solid.
class PlayerControllerRigidbody1 : public PlayerControllerRigidbody {
  ENGINE_COMPONENT(PlayerControllerRigidbody1)
 public:
  static void Reflect(engine::Reflector<PlayerControllerRigidbody1>& r);
  void OnFrame() override;
  void OnPhysicsStep() override;
  /// Toggles flying only: the collider stays solid.
  void Fly() override { fly_ = !fly_; }
};

}  // namespace game
