/*
 * Keeps a body's settings in the component and passes them to its Bullet body while that is in the
 * physics world, so a value set earlier waits in the fields. Velocity and pose getters read the
 * live Bullet state first and fall back to the stored value or the transform. Forces, impulses and
 * moves gather in the pending fields and queue the component; PhysicsWorld::PhysicsStep applies
 * them after Sync, just before it steps Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(Rigidbody)

using internal::PhysicsWorld;
using internal::ToBt;
using internal::ToGlm;

void Rigidbody::Reflect(Reflector<Rigidbody>& r) {
  r.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::SetFreezeRotation)
      .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
      .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("interpolation", &Rigidbody::interpolation)
      .Field("sleepThreshold", &Rigidbody::sleepThreshold)
      .ReadOnly("sleeping", &Rigidbody::sleeping)
      .Method("WakeUp", &Rigidbody::WakeUp)
      .Method("Sleep", &Rigidbody::Sleep);
}

Rigidbody::~Rigidbody() {
  if (registered_) PhysicsWorld::Get().RemoveRigidbody(*this);
}

void Rigidbody::OnActivate() {
  PhysicsWorld::Get().AddRigidbody(*this);
}
void Rigidbody::OnDeactivate() {
  PhysicsWorld::Get().RemoveRigidbody(*this);
}

namespace {
btRigidBody* Live(const internal::Record* r) { return r && r->in_world ? r->body() : nullptr; }
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  if (btRigidBody* b = Live(record_)) return ToGlm(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 v) {
  velocity_ = v;
  if (btRigidBody* b = Live(record_); b && !kinematic_) {
    b->setLinearVelocity(ToBt(v));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would not
    // move it.
    b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (btRigidBody* b = Live(record_)) return ToGlm(b->getAngularVelocity());
  return angular_velocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  // Zeroed before it is stored, so lifting the freeze later cannot bring back a spin requested
  // meanwhile.
  if (freeze_rotation_) w = glm::vec3(0.f);
  angular_velocity_ = w;
  if (btRigidBody* b = Live(record_); b && !kinematic_) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  }
}

void Rigidbody::SetMass(float kg) {
  // The negated test also turns away NaN; the old mass stays.
  if (!(kg > 0)) {
    Log::Warning(Str("Rigidbody on \"", scene_object() ? scene_object()->name : std::string("?"),
                     "\": mass must be positive, not ", kg));
    return;
  }
  if (kg == mass_) return;
  mass_ = kg;
  if (record_) {
    record_->needs_rebuild = true;  // the children's share of the mass changes with it
    PhysicsWorld::Get().MarkDirty();
  }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (record_ && record_->in_world) PhysicsWorld::Get().ApplyKinematic(*record_);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == use_gravity_) return;
  use_gravity_ = use;
  if (record_ && record_->in_world) {
    PhysicsWorld::Get().ApplyGravity(*record_);
    record_->body()->activate(true);
  }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  if (freeze == freeze_rotation_) return;
  freeze_rotation_ = freeze;
  if (freeze) angular_velocity_ = glm::vec3(0.f);
  if (record_ && record_->in_world) PhysicsWorld::Get().ApplyFreeze(*record_);
}

// Mass is multiplied in at the call, so two accumulators serve four modes: an acceleration of 2
// m/s² on a 3 kg body adds 6 N. A later SetMass does not rescale what is already gathered.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: pending_force_ += force; break;
    case ForceMode::Acceleration: pending_force_ += force * mass_; break;
    case ForceMode::Impulse: pending_impulse_ += force; break;
    case ForceMode::VelocityChange: pending_impulse_ += force * mass_; break;
  }
  has_pending_ = true;
  PhysicsWorld::Get().QueuePending(*this);
}

// AddForce supplies the push through the centre of mass and also queues the body, so only the
// moment is left to add. 10 N along +z applied 2 m out on +x gives a torque of (0, -20, 0).
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 world_point, ForceMode mode) {
  AddForce(force, mode);
  glm::vec3 arm = world_point - worldCenterOfMass();
  bool continuous = mode == ForceMode::Force || mode == ForceMode::Acceleration;
  float scale = (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.f;
  glm::vec3 moment = glm::cross(arm, force * scale);
  if (continuous)
    pending_torque_ += moment;
  else
    pending_angular_impulse_ += moment;
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
    // Angular acceleration or velocity change, whatever the inertia: turned into the matching torque.
    btRigidBody* b = Live(record_);
    // Acceleration over one step is a velocity change, 5 rad/s² over 0.02 s being 0.1 rad/s, so
    // both modes end up as an angular impulse.
    glm::vec3 change = mode == ForceMode::Acceleration ? torque * Time::step() : torque;
    if (b) {
      // The inverse inertia maps an impulse to a change of spin, so its inverse gives the impulse
      // needed. A body that cannot turn about some axis has a singular matrix, and the request is
      // dropped.
      btMatrix3x3 inv = b->getInvInertiaTensorWorld();
      if (inv.determinant() != 0) {
        pending_angular_impulse_ += ToGlm(inv.inverse() * ToBt(change));
        has_pending_ = true;
        PhysicsWorld::Get().QueuePending(*this);
      }
    }
    return;
  }
  if (mode == ForceMode::Force)
    pending_torque_ += torque;
  else
    pending_angular_impulse_ += torque;
  has_pending_ = true;
  PhysicsWorld::Get().QueuePending(*this);
}

// The falloff uses the true centre while the direction uses the lowered one: strength 100, radius
// 5 and a body 2 m away give 100 × (1 − 2/5) = 60, whatever the upwards modifier.
void Rigidbody::AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwards_modifier,
                                  ForceMode mode) {
  if (radius <= 0) return;
  glm::vec3 at = worldCenterOfMass();
  float distance = glm::length(at - centre);
  if (distance > radius) return;
  glm::vec3 from = centre - glm::vec3(0.f, upwards_modifier, 0.f);
  glm::vec3 dir = at - from;
  float len = glm::length(dir);
  // On the lowered point itself there is no direction to normalise, so the push goes straight up.
  dir = len > 1e-6f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
  AddForce(dir * (strength * (1.f - distance / radius)), mode);
}

// A later call before the step replaces the target, whereas forces add up.
void Rigidbody::MovePosition(glm::vec3 p) {
  move_position_ = p;
  has_move_position_ = true;
  PhysicsWorld::Get().QueuePending(*this);
}

void Rigidbody::MoveRotation(glm::quat q) {
  move_rotation_ = glm::normalize(q);
  has_move_rotation_ = true;
  PhysicsWorld::Get().QueuePending(*this);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = Live(record_);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = Live(record_)) b->activate(true);
}

void Rigidbody::Sleep() {
  btRigidBody* b = Live(record_);
  if (!b || kinematic_) return;
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setInterpolationWorldTransform(b->getWorldTransform());  // sleeping poses are not predicted
  b->setActivationState(ISLAND_SLEEPING);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
  // Changed colliders can shift the centre of mass, so a stale record is synced first; this getter
  // may therefore rebuild the structure.
  if (record_ && (record_->needs_rebuild || !record_->in_world)) PhysicsWorld::Get().Sync();
  if (btRigidBody* b = Live(record_)) return ToGlm(b->getCenterOfMassPosition());
  return transform() ? transform()->position() : glm::vec3(0.f);
}

glm::vec3 Rigidbody::position() const {
  // Bullet's transform sits at the centre of mass, which is the object's pose times offset; the
  // inverse undoes that.
  if (btRigidBody* b = Live(record_)) return ToGlm((b->getWorldTransform() * record_->offset.inverse()).getOrigin());
  return transform() ? transform()->position() : glm::vec3(0.f);
}

glm::quat Rigidbody::rotation() const {
  if (btRigidBody* b = Live(record_))
    return glm::normalize(ToGlm((b->getWorldTransform() * record_->offset.inverse()).getRotation()));
  return transform() ? transform()->rotation() : glm::quat(1, 0, 0, 0);
}

}  // namespace engine
