#include "engine/vehicle/CarController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/scene/GameObject.h"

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

namespace internal {

/// Wheel rays: the nearest solid surface that is not the car itself.
class CarRaycaster final : public btVehicleRaycaster {
 public:
  CarRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    FilteredClosestRay ray(from, to);
    ray.filter.hit_triggers = false;
    ray.filter.ignore_a = chassis_;
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject* chassis_;
};

/// The car's btRaycastVehicle in the world; rebuilt when the chassis body is.
class CarLink final : public Attachment {
 public:
  explicit CarLink(CarController& car) : car_(car) {}
  ~CarLink() override { Detach(); }

  bool Attach() override {
    Rigidbody* rb = car_.game_object()->GetComponent<Rigidbody>();
    Record* r = rb ? PhysicsWorld::RecordOf(*rb) : nullptr;
    if (!r || !r->in_world || r->needs_rebuild) return false;
    if (!r->keep_axes) {
      // The wheels hang in the car's own axes, so the centre of mass must not turn them.
      r->keep_axes = r->needs_rebuild = true;
      PhysicsWorld::Get().MarkDirty();
      return false;
    }
    PhysicsWorld& pw = PhysicsWorld::Get();
    btRigidBody* chassis = r->body();
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    raycaster_ = std::make_unique<CarRaycaster>(pw.world(), chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = car_.suspensionStiffness;
    tuning.m_suspensionDamping = car_.suspensionDamping;
    tuning.m_suspensionCompression = car_.suspensionCompression;
    tuning.m_frictionSlip = car_.wheelFriction;
    tuning.m_maxSuspensionTravelCm = car_.suspensionRestLength * 200.f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    Transform& t = *car_.transform();
    btTransform to_com = r->offset.inverse();
    rest_rotations_.clear();
    meshes_.clear();
    const glm::vec3 defaults[4] = {{-0.8f, 0.f, 1.3f}, {0.8f, 0.f, 1.3f}, {-0.8f, 0.f, -1.3f}, {0.8f, 0.f, -1.3f}};
    if (car_.wheelMeshes.size() != 4)
      Log::Warning(Str("CarController on \"", car_.game_object()->name, "\" wants 4 wheel meshes, has ",
                       car_.wheelMeshes.size()));
    for (int i = 0; i < 4; ++i) {
      GameObject* mesh = i < int(car_.wheelMeshes.size()) ? car_.wheelMeshes[i].Get() : nullptr;
      glm::vec3 local = mesh ? glm::inverse(t.rotation()) * (mesh->transform()->position() - t.position()) : defaults[i];
      // Hung from the top of the suspension, which sits its rest length above the wheel's middle.
      btVector3 point = to_com * ToBt(local + glm::vec3(0.f, car_.suspensionRestLength, 0.f));
      btWheelInfo& w = vehicle_->addWheel(point, btVector3(0, -1, 0), btVector3(-1, 0, 0), car_.suspensionRestLength,
                                          car_.wheelRadius, tuning, i < 2);
      w.m_rollInfluence = car_.rollInfluence;
      meshes_.push_back(mesh);
      rest_rotations_.push_back(mesh ? glm::inverse(t.rotation()) * mesh->transform()->rotation() : glm::quat(1, 0, 0, 0));
    }
    vehicle_->resetSuspension();
    record_ = r;
    pw.AddAction(vehicle_.get(), r);
    return true;
  }

  void Detach() override {
    if (!vehicle_) return;
    PhysicsWorld::Get().RemoveAction(vehicle_.get(), record_);
    vehicle_.reset();
    raycaster_.reset();
    record_ = nullptr;
  }

  bool Uses(const Record* r) const override { return r && r == record_; }

  void PreStep(float dt) override {
    btRigidBody* chassis = record_->body();
    float speed = car_.ForwardSpeed();
    float mass = chassis->getInvMass() > 0 ? 1.f / chassis->getInvMass() : 0.f;
    float steer = car_.steering_ * car_.maxSteerAngle;
    car_.steer_angle_ = steer;
    float radius = std::max(0.05f, car_.wheelRadius);
    float drive = 0.f, brake = 0.f;
    if (car_.accel_ > 0 && speed < car_.topSpeed) drive = car_.accel_ * car_.fullTorqueOverAllWheels / 4.f / radius;
    if (car_.brake_ > 0) {
      if (speed > 0.5f)
        brake = car_.brake_ * car_.brakeTorque / radius * dt;
      else
        drive -= car_.brake_ * car_.reverseTorque / 4.f / radius;
    }
    if (car_.accel_ == 0 && car_.brake_ == 0) brake = 0.25f * mass * dt / 4.f;  // rolling resistance
    float hand = car_.handbrake_ * car_.maxHandbrakeTorque / radius * dt;
    for (int i = 0; i < 4; ++i) {
      vehicle_->setSteeringValue(i < 2 ? steer * kDeg2Rad : 0.f, i);
      vehicle_->applyEngineForce(drive, i);
      vehicle_->setBrake(i >= 2 ? std::max(brake, hand) : brake, i);
    }
  }

  void FollowWheels() {
    if (!vehicle_) return;
    Transform& t = *car_.transform();
    for (int i = 0; i < vehicle_->getNumWheels() && i < int(meshes_.size()); ++i) {
      GameObject* mesh = meshes_[i].Get();
      if (!mesh) continue;
      vehicle_->updateWheelTransform(i, false);
      const btTransform& w = vehicle_->getWheelTransformWS(i);
      glm::quat wheel_turn = ToGlm(w.getRotation()) * glm::inverse(t.rotation());
      mesh->transform()->SetPositionAndRotation(ToGlm(w.getOrigin()), wheel_turn * t.rotation() * rest_rotations_[i]);
    }
  }

  btRaycastVehicle* vehicle() const { return vehicle_.get(); }

 private:
  CarController& car_;
  std::unique_ptr<CarRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  Record* record_ = nullptr;
  std::vector<Ref<GameObject>> meshes_;
  std::vector<glm::quat> rest_rotations_;
};

}  // namespace internal

CarController::~CarController() {
  if (!link_) return;
  internal::PhysicsWorld::Get().RemoveAttachment(*link_);
  delete link_;
}

void CarController::Awake() {
  if (!game_object()->GetComponent<Rigidbody>())
    Log::Error(Str("CarController on \"", game_object()->name, "\" needs a Rigidbody on the same object"));
}

void CarController::OnEnable() {
  if (link_) return;
  link_ = new internal::CarLink(*this);
  internal::PhysicsWorld::Get().AddAttachment(*link_);
}

void CarController::OnDisable() {
  if (!link_) return;
  internal::PhysicsWorld::Get().RemoveAttachment(*link_);
  delete link_;
  link_ = nullptr;
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
  steering_ = std::clamp(steering, -1.f, 1.f);
  accel_ = std::clamp(accel, 0.f, 1.f);
  brake_ = -std::clamp(footbrake, -1.f, 0.f);
  handbrake_ = std::clamp(handbrake, 0.f, 1.f);
  UpdateRevs();
}

float CarController::CurrentSpeed() const {
  // Over the ground: the wheels' spring impulse, given after each step, leaves the resting body
  // with an upward velocity that gravity takes back in the next one.
  Rigidbody* rb = game_object()->GetComponent<Rigidbody>();
  if (!rb) return 0.f;
  glm::vec3 v = rb->velocity();
  glm::vec3 up = transform()->up();
  return glm::length(v - up * glm::dot(v, up));
}

float CarController::ForwardSpeed() const {
  Rigidbody* rb = game_object()->GetComponent<Rigidbody>();
  return rb ? glm::dot(rb->velocity(), transform()->forward()) : 0.f;
}

void CarController::UpdateRevs() {
  int gears = std::max(1, numGears);
  float f = topSpeed > 0 ? std::clamp(std::abs(ForwardSpeed()) / topSpeed, 0.f, 1.f) : 0.f;
  gear_ = std::min(gears - 1, static_cast<int>(f * gears));
  float lo = float(gear_) / gears, hi = float(gear_ + 1) / gears;
  float within = std::clamp((f - lo) / (hi - lo), 0.f, 1.f);
  // Each gear starts a little higher than the last; the throttle lifts the revs too.
  float floor_revs = 0.5f * float(gear_) / gears;
  revs_ = std::clamp(floor_revs + (1.f - floor_revs) * within * (0.6f + 0.4f * accel_), 0.f, 1.f);
}

void CarController::LateUpdate() {
  UpdateRevs();
  if (link_) link_->FollowWheels();
}

}  // namespace engine
