/*
 * Drives a rigid body by velocity changes worked out in the body's own frame. OnFrame gathers
 * input: it turns the head and latches the jump. OnPhysicsStep uses it: it probes for ground,
 * turns the body toward upright, then pushes it toward the wanted velocity.
 */
#include "game/player/GravityFPSWalker.h"

#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GravityFPSWalker)

void GravityFPSWalker::Reflect(Reflector<GravityFPSWalker>& r) {
  r.Field("LookTransform", &GravityFPSWalker::LookTransform)
      .Field("Gravity", &GravityFPSWalker::Gravity)
      .Field("RotationRate", &GravityFPSWalker::RotationRate)
      .Field("Velocity", &GravityFPSWalker::Velocity)
      .Field("GroundControl", &GravityFPSWalker::GroundControl)
      .Field("AirControl", &GravityFPSWalker::AirControl)
      .Field("JumpVelocity", &GravityFPSWalker::JumpVelocity)
      .Field("GroundHeight", &GravityFPSWalker::GroundHeight)
      .Field("jump", &GravityFPSWalker::jump)
      .Field("camSpeed", &GravityFPSWalker::camSpeed)
      .Field("rotation", &GravityFPSWalker::rotation)
      .ReadOnly("grounded", &GravityFPSWalker::grounded);
}

namespace {

glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len < 1e-5f ? glm::vec3(0.f) : v / len;
}

}  // namespace

void GravityFPSWalker::OnStart() {
  rigidbody = scene_object()->Get<Rigidbody>();
  if (!rigidbody) return;
  rigidbody->SetFreezeRotation(true);
  // OnPhysicsStep applies Gravity itself; with the engine's left on, both would pull.
  rigidbody->SetUseGravity(false);
}

void GravityFPSWalker::OnFrame() {
  // Latched, so a press in a frame without a physics step still reaches the next one.
  if (Input::ButtonPressed("Jump")) jump = true;
  rotation.x = Clamp(rotation.x - Input::Axis("Mouse Y") * camSpeed, -90.f, 90.f);
  rotation.y += Input::Axis("Mouse X") * camSpeed;
  if (LookTransform) LookTransform->SetLocalRotation(Euler(rotation.x, rotation.y, 0));
}

bool GravityFPSWalker::GroundTest() const {
  const glm::vec3 down = UnitOrZero(Gravity);
  if (down == glm::vec3(0.f)) return false;
  // The probe starts inside the body's own collider, which does not count as ground.
  for (const RaycastHit& hit : Physics::RaycastAll(rigidbody->position(), down, GroundHeight))
    if (hit.rigidbody != rigidbody.Get()) return true;
  return false;
}

void GravityFPSWalker::OnPhysicsStep() {
  Rigidbody* body = rigidbody.Get();
  if (!body) return;
  grounded_ = GroundTest();

  // The body's own pose, not the transform's (which holds the smoothed pose when the body is
  // interpolated for drawing).
  const glm::quat upright = LookRotation(glm::cross(Gravity, body->rotation() * glm::vec3(1, 0, 0)), -Gravity);
  // Only a share of the turn is taken, so it slows near upright: at 0.1, a 90 degree turn has 81
  // left after one step.
  const glm::quat turned = Slerp(body->rotation(), upright, RotationRate);
  transform()->SetPositionAndRotation(body->position(), turned);
  const glm::quat to_world = turned, to_local = glm::inverse(turned);

  const glm::vec3 keys(Input::RawAxis("Horizontal"), 0, Input::RawAxis("Vertical"));
  const glm::vec3 dir = UnitOrZero(LookTransform ? LookTransform->DirectionToWorld(keys) : to_world * keys);
  const glm::vec3 target(dir.x * Velocity, 0, dir.z * Velocity);

  const glm::vec3 local_velocity = to_local * body->velocity();
  glm::vec3 change = to_local * target - local_velocity;
  const float most = grounded_ ? GroundControl : AirControl;
  const float len = glm::length(change);
  // Limits how fast walking speed builds: from rest toward 8 m/s with GroundControl 1, the first
  // step gives 1 m/s.
  if (len > most) {
    change.x *= most / len;
    change.z *= most / len;
  }
  // A jump replaces the present vertical speed: at -1 m/s with JumpVelocity 5 the change is 6.
  // Otherwise the vertical part is left to gravity.
  change.y = jump && grounded_ ? JumpVelocity - local_velocity.y : 0.f;

  body->AddForce(to_world * change, ForceMode::VelocityChange);
  body->AddForce(Gravity * body->mass(), ForceMode::Force);
  // Cleared in the air too, so a jump asked for while falling is dropped, not kept for the
  // landing.
  jump = false;
}

}  // namespace game
