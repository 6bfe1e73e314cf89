/*
 * Turns driver controls into wheel forces on a ray-cast vehicle and shows the result on the wheel
 * meshes. Move stores clamped controls, Drive applies them before each physics step, and the late
 * frame updates revs and places the meshes. The vehicle exists only between activation and
 * deactivation, while the stored controls outlive it.
 */
#include "engine/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CarController)

void CarController::Reflect(Reflector<CarController>& r) {
  r.Field("wheelMeshes", &CarController::wheelMeshes)
      .Field("maxSteerAngle", &CarController::maxSteerAngle)
      .Field("fullTorqueOverAllWheels", &CarController::fullTorqueOverAllWheels)
      .Field("reverseTorque", &CarController::reverseTorque)
      .Field("brakeTorque", &CarController::brakeTorque)
      .Field("maxHandbrakeTorque", &CarController::maxHandbrakeTorque)
      .Field("topSpeed", &CarController::topSpeed)
      .Field("numGears", &CarController::numGears)
      .Field("wheelRadius", &CarController::wheelRadius)
      .Field("suspensionRestLength", &CarController::suspensionRestLength)
      .Field("suspensionStiffness", &CarController::suspensionStiffness)
      .Field("suspensionDamping", &CarController::suspensionDamping)
      .Field("suspensionCompression", &CarController::suspensionCompression)
      .Field("wheelFriction", &CarController::wheelFriction)
      .Field("rollInfluence", &CarController::rollInfluence);
}

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::OnCreate() {
  if (!scene_object()->Get<Rigidbody>())
    Log::Error(Str("CarController on \"", scene_object()->name, "\" needs a Rigidbody on the same object"));
}

void CarController::OnActivate() {
  // An existing vehicle is kept, so activating twice does not hang the wheels again.
  if (vehicle_) return;
  // The wheels hang where their meshes are now, each its rest length above the wheel's middle.
  Transform& t = *transform();
  const glm::vec3 defaults[4] = {{-0.8f, 0.f, 1.3f}, {0.8f, 0.f, 1.3f}, {-0.8f, 0.f, -1.3f}, {0.8f, 0.f, -1.3f}};
  if (wheelMeshes.size() != 4)
    Log::Warning(Str("CarController on \"", scene_object()->name, "\" wants 4 wheel meshes, has ",
                     wheelMeshes.size()));
  std::vector<WheelPlacement> wheels;
  meshes_.clear();
  rest_rotations_.clear();
  for (int i = 0; i < 4; ++i) {
    SceneObject* mesh = i < int(wheelMeshes.size()) ? wheelMeshes[i].Get() : nullptr;
    // The inverse rotation turns the world offset into the car's own axes, so the car may face any
    // way when activated. Missing meshes fall back to the default places.
    glm::vec3 local = mesh ? glm::inverse(t.rotation()) * (mesh->transform()->position() - t.position()) : defaults[i];
    wheels.push_back({local + glm::vec3(0.f, suspensionRestLength, 0.f), suspensionRestLength, wheelRadius, i < 2});
    // Null meshes are stored too, so that index i means the same wheel in meshes_, rest_rotations_
    // and the vehicle.
    meshes_.push_back(mesh);
    rest_rotations_.push_back(mesh ? glm::inverse(t.rotation()) * mesh->transform()->rotation() : glm::quat(1, 0, 0, 0));
  }
  // These values are taken once per activation; later changes to the suspension, friction and roll
  // fields wait for the next one, whereas Drive reads torques, steering angle and top speed at
  // every step.
  VehicleTuning tuning;
  tuning.suspensionStiffness = suspensionStiffness;
  tuning.suspensionDamping = suspensionDamping;
  tuning.suspensionCompression = suspensionCompression;
  tuning.frictionSlip = wheelFriction;
  tuning.maxSuspensionTravel = 2.f * suspensionRestLength;
  tuning.rollInfluence = rollInfluence;
  vehicle_ = std::make_unique<RaycastVehicle>(*scene_object(), tuning, std::move(wheels));
  // The callback holds a bare this, which works because the component owns the vehicle.
  vehicle_->SetBeforeStep([this](float seconds) { Drive(seconds); });
}

void CarController::OnDeactivate() {
  vehicle_.reset();
}

void CarController::Drive(float dt) {
  float speed = ForwardSpeed();
  float mass = vehicle_->ChassisMass();
  float steer = steering_ * maxSteerAngle;
  steer_angle_ = steer;
  // The lower bound keeps the divisions below finite when the radius is zero or tiny.
  float radius = std::max(0.05f, wheelRadius);
  float drive = 0.f, brake = 0.f;
  // Torque over four wheels becomes a force per wheel: 2000 / 4 / 0.35 is about 1429 N at full
  // throttle. At top speed the drive simply drops to zero.
  if (accel_ > 0 && speed < topSpeed) drive = accel_ * fullTorqueOverAllWheels / 4.f / radius;
  if (brake_ > 0) {
    // Above 0.5 m/s forward the pedal brakes; at or below it, including while rolling backwards,
    // it pushes in reverse. Brake values are multiplied by dt because they are impulses per step,
    // unlike the drive force.
    if (speed > 0.5f)
      brake = brake_ * brakeTorque / radius * dt;
    else
      drive -= brake_ * reverseTorque / 4.f / radius;
  }
  // Coasting slows the car by about 0.25 m/s²: 1000 kg at a 0.02 s step gives 1.25 per wheel.
  if (accel_ == 0 && brake_ == 0) brake = 0.25f * mass * dt / 4.f;  // rolling resistance
  float hand = handbrake_ * maxHandbrakeTorque / radius * dt;
  // Only the front pair steers and only the rear pair feels the handbrake, which takes the larger
  // of the two brakes and does not add to the foot brake.
  for (int i = 0; i < 4; ++i) vehicle_->SetWheelControls(i, i < 2 ? steer * kDeg2Rad : 0.f, drive, i >= 2 ? std::max(brake, hand) : brake);
}

void CarController::FollowWheels() {
  if (!vehicle_) return;
  Transform& t = *transform();
  for (int i = 0; i < vehicle_->WheelCount() && i < int(meshes_.size()); ++i) {
    SceneObject* mesh = meshes_[i].Get();
    glm::vec3 position;
    glm::quat rotation;
    // A mesh that is gone, or a wheel without a pose, is skipped and the others still follow.
    if (!mesh || !vehicle_->WheelPose(i, position, rotation)) continue;
    // The car's rotation cancels out in the next line, leaving the wheel's rotation applied to the
    // mesh's rest rotation.
    glm::quat wheel_turn = rotation * glm::inverse(t.rotation());
    mesh->transform()->SetPositionAndRotation(position, wheel_turn * t.rotation() * rest_rotations_[i]);
  }
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
  steering_ = std::clamp(steering, -1.f, 1.f);
  accel_ = std::clamp(accel, 0.f, 1.f);
  // Flips the −1..0 pedal to 0..1; positive input counts as no braking.
  brake_ = -std::clamp(footbrake, -1.f, 0.f);
  handbrake_ = std::clamp(handbrake, 0.f, 1.f);
  UpdateRevs();
}

float CarController::CurrentSpeed() const {
  // Over the ground: the wheels' spring impulse, given after each step, leaves the resting body
  // with an upward velocity that gravity takes back in the next one.
  Rigidbody* rb = scene_object()->Get<Rigidbody>();
  if (!rb) return 0.f;
  glm::vec3 v = rb->velocity();
  glm::vec3 up = transform()->up();
  return glm::length(v - up * glm::dot(v, up));
}

float CarController::ForwardSpeed() const {
  Rigidbody* rb = scene_object()->Get<Rigidbody>();
  return rb ? glm::dot(rb->velocity(), transform()->forward()) : 0.f;
}

void CarController::UpdateRevs() {
  int gears = std::max(1, numGears);
  float f = topSpeed > 0 ? std::clamp(std::abs(ForwardSpeed()) / topSpeed, 0.f, 1.f) : 0.f;
  // With 5 gears, half of top speed gives 2.5 and so gear 2, while full speed would give 5 and is
  // held at 4.
  gear_ = std::min(gears - 1, static_cast<int>(f * gears));
  float lo = float(gear_) / gears, hi = float(gear_ + 1) / gears;
  float within = std::clamp((f - lo) / (hi - lo), 0.f, 1.f);
  // Each gear starts a little higher than the last; the throttle lifts the revs too.
  float floor_revs = 0.5f * float(gear_) / gears;
  // Continuing that example, within is 0.5 and the floor 0.2, so revs are 0.6 at full throttle and
  // 0.44 with none.
  revs_ = std::clamp(floor_revs + (1.f - floor_revs) * within * (0.6f + 0.4f * accel_), 0.f, 1.f);
}

void CarController::OnLateFrame() {
  UpdateRevs();
  FollowWheels();
}

}  // namespace engine
