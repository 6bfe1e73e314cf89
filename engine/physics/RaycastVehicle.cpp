/*
 * Runs a Bullet ray-cast vehicle on an object's rigid body. The public class keeps the tuning,
 * wheels and controls, while its link, registered with the physics world, creates the Bullet
 * vehicle in Attach and drops it in Detach. Because the settings live outside the link's Bullet
 * objects, they survive a rebuild. Controls are only stored when set; PreStep hands them to
 * Bullet.
 */
#include "engine/physics/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/internal/QueryFilter.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace internal {

/// Wheel rays: the nearest solid surface that is not the vehicle itself.
class WheelRaycaster final : public btVehicleRaycaster {
 public:
  WheelRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}
  // A null result tells Bullet that the wheel hangs in the air. The chassis is ignored so a wheel
  // cannot stand on its own body, and triggers are skipped because they are not solid.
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

/// The vehicle's btRaycastVehicle in the world; rebuilt whenever the chassis body is.
class VehicleLink final : public Attachment {
 public:
  explicit VehicleLink(RaycastVehicle& vehicle) : owner_(vehicle) {}
  ~VehicleLink() override { Detach(); }

  // Returns false until the body is in the world and up to date. The first success of those checks
  // may only request a rebuild with kept axes, so attaching can take a further call after that
  // rebuild.
  bool Attach() override {
    Rigidbody* rb = owner_.chassis_.Get<Rigidbody>();
    Record* r = rb ? PhysicsWorld::RecordOf(*rb) : nullptr;
    if (!r || !r->in_world || r->needs_rebuild) return false;
    if (!r->keep_axes) {
      // The wheels hang in the body object's own axes, so the centre of mass must not turn them.
      r->keep_axes = r->needs_rebuild = true;
      PhysicsWorld::Get().MarkDirty();
      return false;
    }
    PhysicsWorld& pw = PhysicsWorld::Get();
    btRigidBody* chassis = r->body();
    // A sleeping body would not respond to its wheels, so Bullet must not put it to sleep.
    chassis->forceActivationState(DISABLE_DEACTIVATION);
    raycaster_ = std::make_unique<WheelRaycaster>(pw.world(), chassis);
    const VehicleTuning& t = owner_.tuning_;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = t.suspensionStiffness;
    tuning.m_suspensionDamping = t.suspensionDamping;
    tuning.m_suspensionCompression = t.suspensionCompression;
    tuning.m_frictionSlip = t.frictionSlip;
    // Bullet takes this length in centimetres: 5 m becomes 500.
    tuning.m_maxSuspensionTravelCm = t.maxSuspensionTravel * 100.f;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
    // Right is x, up is y and forward is z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Hang points are given in object space, but Bullet wants them relative to the centre of mass.
    // If that lies at y = -0.2, a hang point at y = 0.1 becomes 0.3. The down and axle directions
    // below are not converted, which relies on the kept axes.
    btTransform to_com = r->offset.inverse();
    for (const WheelPlacement& w : owner_.wheels_) {
      btWheelInfo& info = vehicle_->addWheel(to_com * ToBt(w.hangPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                             w.restLength, w.radius, tuning, w.front);
      // The tuning struct has no field for this, so it is set on each wheel.
      info.m_rollInfluence = t.rollInfluence;
    }
    vehicle_->resetSuspension();
    record_ = r;
    pw.AddAction(vehicle_.get(), r);
    return true;
  }

  // The order matters: the action leaves the world before the vehicle is destroyed, and the
  // vehicle goes before the raycaster it points to. Calling it again does nothing, so the
  // destructor can call it at any time.
  void Detach() override {
    if (!vehicle_) return;
    PhysicsWorld::Get().RemoveAction(vehicle_.get(), record_);
    vehicle_.reset();
    raycaster_.reset();
    record_ = nullptr;
  }

  // The null test keeps a detached link, whose record is null, from matching a null argument.
  bool Uses(const Record* r) const override { return r && r == record_; }

  // Must run only while attached, as the vehicle is used unchecked. The callback comes first so
  // that controls it sets count in this same step; controls not set again keep their last values.
  void PreStep(float seconds) override {
    if (owner_.before_step_) owner_.before_step_(seconds);
    for (int i = 0; i < vehicle_->getNumWheels() && i < int(owner_.controls_.size()); ++i) {
      const RaycastVehicle::Controls& c = owner_.controls_[i];
      vehicle_->setSteeringValue(c.steering, i);
      vehicle_->applyEngineForce(c.drive, i);
      vehicle_->setBrake(c.brake, i);
    }
  }

  btRaycastVehicle* vehicle() const { return vehicle_.get(); }
  Record* record() const { return record_; }

 private:
  RaycastVehicle& owner_;
  std::unique_ptr<WheelRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  Record* record_ = nullptr;
};

}  // namespace internal

// The controls are sized from the member, since the parameter has been moved from by then; this
// relies on wheels_ being declared before controls_. Four wheels give four zeroed controls.
RaycastVehicle::RaycastVehicle(SceneObject& chassis, VehicleTuning tuning, std::vector<WheelPlacement> wheels)
    : chassis_(chassis), tuning_(tuning), wheels_(std::move(wheels)), controls_(wheels_.size()) {
  link_ = new internal::VehicleLink(*this);
  internal::PhysicsWorld::Get().AddAttachment(*link_);
}

// The world must forget the link before it is deleted; deleting it then detaches a vehicle that
// still exists.
RaycastVehicle::~RaycastVehicle() {
  internal::PhysicsWorld::Get().RemoveAttachment(*link_);
  delete link_;
}

void RaycastVehicle::SetBeforeStep(std::function<void(float)> fn) { before_step_ = std::move(fn); }

// Works before the vehicle is ready too, as the values wait for the next step. A wheel number out
// of range is ignored.
void RaycastVehicle::SetWheelControls(int wheel, float steering, float drive, float brake) {
  if (wheel < 0 || wheel >= WheelCount()) return;
  controls_[wheel] = {steering, drive, brake};
}

bool RaycastVehicle::IsReady() const { return link_->vehicle() != nullptr; }

float RaycastVehicle::ChassisMass() const {
  internal::Record* r = link_->record();
  if (!r) return 0.f;
  // Bullet stores the inverse mass, with 0 for a body that forces cannot move: 0.002 gives 500 kg,
  // and 0 is reported as 0 instead of dividing by it.
  float inv = r->body()->getInvMass();
  return inv > 0 ? 1.f / inv : 0.f;
}

bool RaycastVehicle::WheelPose(int wheel, glm::vec3& position, glm::quat& rotation) const {
  btRaycastVehicle* v = link_->vehicle();
  if (!v || wheel < 0 || wheel >= v->getNumWheels()) return false;
  // Recomputes the pose from the chassis's current transform, as the stored one may be older;
  // false selects that transform over the interpolated one.
  v->updateWheelTransform(wheel, false);
  const btTransform& w = v->getWheelTransformWS(wheel);
  position = internal::ToGlm(w.getOrigin());
  rotation = internal::ToGlm(w.getRotation());
  return true;
}

}  // namespace engine
