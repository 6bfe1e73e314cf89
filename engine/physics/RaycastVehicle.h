#pragma once
// A body riding on ray-cast wheels: each wheel casts a ray down from its suspension point, pushes
// the body up with a damped spring and grips the ground with its tyre. The vehicle rides on the
// Rigidbody of an object and is rebuilt with it (welds, mass changes), keeping wheels and controls.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class SceneObject;
namespace internal {
class VehicleLink;
}

/// Spring and tyre numbers shared by every wheel.
struct VehicleTuning {
  /// Spring stiffness per kilogram of vehicle, 1/s².
  float suspensionStiffness = 5.88f;
  /// Damping while the spring extends, per kilogram of vehicle.
  float suspensionDamping = 0.88f;
  /// Damping while the spring compresses, per kilogram of vehicle.
  float suspensionCompression = 0.83f;
  /// Longest travel of the spring, metres.
  float maxSuspensionTravel = 5.f;
  /// Tyre grip (friction slip).
  float frictionSlip = 10.5f;
  /// How much the tyres' side forces roll the body (0: not at all, 1: fully).
  float rollInfluence = 0.1f;
};

/// Where a wheel hangs and how big it is.
struct WheelPlacement {
  /// Top of the wheel's suspension in the body object's local space, metres.
  glm::vec3 hangPoint{0.f};
  /// Spring length at rest, metres.
  float restLength = 0.3f;
  /// Wheel radius, metres.
  float radius = 0.35f;
  /// Front wheels steer.
  bool front = false;
};

class RaycastVehicle {
 public:
  /// A vehicle on the Rigidbody of `chassis` with these wheels. It enters the physics world with
  /// the body, which keeps its object's axes (no principal axes of its own) while it carries one.
  /// The object must outlive the vehicle (the vehicle belongs to one of its components).
  RaycastVehicle(SceneObject& chassis, VehicleTuning tuning, std::vector<WheelPlacement> wheels);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  /// Called before each physics step with the step in seconds, to set the wheels' controls.
  void SetBeforeStep(std::function<void(float seconds)> fn);
  /// Front wheel angle in radians (positive turns right), drive force in newtons (negative
  /// backwards) and brake impulse in newton seconds for one wheel, for the next steps.
  void SetWheelControls(int wheel, float steering, float drive, float brake);

  /// Whether the vehicle is in the physics world with its body.
  bool IsReady() const;
  /// The body's mass as the physics world has it, kg (0 while kinematic or not ready).
  float ChassisMass() const;
  int WheelCount() const { return static_cast<int>(wheels_.size()); }
  /// World pose of a wheel now: its middle, and its rotation with steering and spin. False when
  /// the vehicle is not ready.
  bool WheelPose(int wheel, glm::vec3& position, glm::quat& rotation) const;

 private:
  friend class internal::VehicleLink;
  SceneObject& chassis_;
  VehicleTuning tuning_;
  std::vector<WheelPlacement> wheels_;
  struct Controls {
    float steering = 0, drive = 0, brake = 0;
  };
  std::vector<Controls> controls_;
  std::function<void(float)> before_step_;
  internal::VehicleLink* link_ = nullptr;  // owned; defined in RaycastVehicle.cpp
};

}  // namespace engine
