#pragma once
// A four-wheeled car on ray-cast wheels under the Rigidbody of its object. Game code calls Move
// each step; wheel meshes follow the wheels every frame.
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RaycastVehicle;

class CarController final : public Component {
  ENGINE_COMPONENT(CarController)
 public:
  static void Reflect(Reflector<CarController>& r);
  CarController();
  ~CarController() override;

  /// Wheel meshes in the order front left, front right, rear left, rear right; their places on the
  /// car are where the wheels are hung.
  std::vector<Ref<SceneObject>> wheelMeshes;
  /// Front wheel angle at full steering, degrees.
  float maxSteerAngle = 25.f;
  /// Engine torque over all four wheels at full throttle, N·m.
  float fullTorqueOverAllWheels = 2000.f;
  /// Torque over all wheels when reversing, N·m.
  float reverseTorque = 500.f;
  /// Brake torque per wheel at full brake, N·m.
  float brakeTorque = 3000.f;
  /// Rear wheel torque at full handbrake, N·m.
  float maxHandbrakeTorque = 8000.f;
  /// No more throttle above this speed, m/s.
  float topSpeed = 40.f;
  /// Gears the revs climb through between rest and top speed.
  int numGears = 5;
  /// Wheel radius, metres.
  float wheelRadius = 0.35f;
  /// Suspension travel at rest, metres.
  float suspensionRestLength = 0.3f;
  /// Spring stiffness per kilogram of car, 1/s².
  float suspensionStiffness = 30.f;
  /// Damping while the spring extends and compresses, per kilogram of car.
  float suspensionDamping = 3.f;
  float suspensionCompression = 4.f;
  /// Tyre grip (friction slip) of each wheel.
  float wheelFriction = 2.f;
  /// How much the tyres' side forces roll the body (0: not at all, 1: fully).
  float rollInfluence = 0.1f;

  /// Steering −1..1 (right positive), accel 0..1 throttle, footbrake −1..0 brake (reverse once
  /// slow), handbrake 0..1 locking the rear wheels. Out-of-range values are clamped.
  void Move(float steering, float accel, float footbrake, float handbrake);

  /// Speed over ground, m/s.
  float CurrentSpeed() const;
  /// Engine revs 0..1 within the current gear.
  float Revs() const { return revs_; }
  /// Current gear, 0 first.
  int Gear() const { return gear_; }
  /// Front wheel angle now, degrees.
  float CurrentSteerAngle() const { return steer_angle_; }
  /// Speed along the car's forward axis (negative reversing), m/s.
  float ForwardSpeed() const;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;

 private:
  void UpdateRevs();
  /// Sets the wheels' steering, drive and brakes from the controls, before each physics step.
  void Drive(float seconds);
  /// Moves the wheel meshes to the wheels.
  void FollowWheels();

  std::unique_ptr<RaycastVehicle> vehicle_;  // while enabled
  std::vector<Ref<SceneObject>> meshes_;
  std::vector<glm::quat> rest_rotations_;    // each mesh's rotation on the car at rest
  float steering_ = 0, accel_ = 0, brake_ = 0, handbrake_ = 0;
  float steer_angle_ = 0, revs_ = 0;
  int gear_ = 0;
};

}  // namespace engine
