/*
 * Walks, flies or tumbles a rigid-body player, in a newer and an older form. Frames turn the view,
 * while physics steps test the ground and move the body: flight sets the velocity outright,
 * walking goes through ApplyWalk, which both forms share. In the newer form the camera turns alone
 * and CurDir swings the input to its heading; in the older one the body itself takes the yaw.
 * Movement and look both come from the input manager; without one the view holds still and the
 * movement is zero.
 */
#include "game/player/PlayerControllerRigidbody.h"

#include <cmath>

#include "engine/core/MathF.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "game/core/ControlSession.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlayerControllerRigidbody)
ENGINE_REGISTER_COMPONENT(PlayerControllerRigidbody1)

namespace {

// Registers what both controllers have in common, under the same names; Fly is left out because
// each registers its own.
template <class T>
void ReflectShared(Reflector<T>& r) {
  r.Field("camera", &PlayerControllerRigidbody::camera)
      .Field("playerSpeed", &PlayerControllerRigidbody::playerSpeed)
      .Field("camSpeed", &PlayerControllerRigidbody::camSpeed)
      .Field("smooth_time", &PlayerControllerRigidbody::smooth_time)
      .Field("fly_speed", &PlayerControllerRigidbody::fly_speed)
      .Field("Gravity", &PlayerControllerRigidbody::Gravity)
      .Field("GroundHeight", &PlayerControllerRigidbody::GroundHeight)
      .Field("GroundControl", &PlayerControllerRigidbody::GroundControl)
      .Field("AirControl", &PlayerControllerRigidbody::AirControl)
      .Field("JumpVelocity", &PlayerControllerRigidbody::JumpVelocity)
      .Field("sprint_factor", &PlayerControllerRigidbody::sprint_factor)
      .Field("rise", &PlayerControllerRigidbody::rise)
      .Field("sink", &PlayerControllerRigidbody::sink)
      .Field("rotate", &PlayerControllerRigidbody::rotate)
      .ReadOnly("fly", &PlayerControllerRigidbody::flying)
      .ReadOnly("jump", &PlayerControllerRigidbody::jump_pending)
      .Method("Jump", &PlayerControllerRigidbody::Jump)
      .Method("RiseDown", &PlayerControllerRigidbody::RiseDown)
      .Method("RiseUp", &PlayerControllerRigidbody::RiseUp)
      .Method("SinkDown", &PlayerControllerRigidbody::SinkDown)
      .Method("SinkUp", &PlayerControllerRigidbody::SinkUp)
      .Method("Ragdoll", &PlayerControllerRigidbody::Ragdoll);
}

PlatformManager* InputManager() { return ScriptHelper::InputManager().Get(); }

/// The input manager's movement vector, or zero without one.
glm::vec2 MoveInput() {
  PlatformManager* input = InputManager();
  return input ? input->Move(false) : glm::vec2(0.f);
}

/// (x, z) of a vector, normalised, or zero when it is 1e-5 long or less.
glm::vec2 FlatNormalised(const glm::vec3& v) {
  glm::vec2 f(v.x, v.z);
  float len = glm::length(f);
  return len > 1e-5f ? f / len : glm::vec2(0.f);
}

glm::vec3 NormalisedOrZero(const glm::vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : glm::vec3(0.f);
}

/// Where the camera looks on the horizontal plane, as (x, z): its forward, or, looking straight up
/// or down, the way the top of the picture points. Zero only for a degenerate camera.
glm::vec2 ViewHeading(const Transform& camera) {
  glm::vec2 a = FlatNormalised(camera.forward());
  if (a == glm::vec2(0.f)) {
    glm::vec3 up = camera.up();
    a = {up.x, up.z};
    // Looking straight down, the top of the picture points along the heading; looking straight up,
    // it points backward, hence the flip.
    if (camera.forward().y > 0) a = -a;
  }
  return a;
}

}  // namespace

void PlayerControllerRigidbody::Reflect(Reflector<PlayerControllerRigidbody>& r) {
  ReflectShared(r);
  r.Method("Fly", &PlayerControllerRigidbody::Fly);
}

void PlayerControllerRigidbody1::Reflect(Reflector<PlayerControllerRigidbody1>& r) {
  ReflectShared(r);
  r.Method("Fly", &PlayerControllerRigidbody1::Fly);
}

void PlayerControllerRigidbody::OnStart() {
  rotate = true;
  collider_ = scene_object()->Get<CapsuleCollider>();
  m_rigidbody_ = scene_object()->Get<Rigidbody>();
  if (m_rigidbody_) {
    // Keeps collisions from tipping the capsule over; Ragdoll lifts and restores this.
    m_rigidbody_->SetFreezeRotation(true);
    // ApplyWalk adds Gravity itself, and flight does without any.
    m_rigidbody_->SetUseGravity(false);
  }
  if (camera) {
    glm::vec3 e = camera->local_euler_angles();
    // The pitch must be signed for TurnView's clamp: 350 degrees becomes -10, where the raw angle
    // would be clamped to 90 and throw the view to the ground.
    rotation_ = {DeltaAngle(0, e.x), e.y, 0};
  }
}

void PlayerControllerRigidbody::OnFrame() {
  // While flying, Space rises instead (a jump asked for then would wait for the landing).
  if (ControlSession::IsPc() && !fly_ && Input::ButtonPressed("Jump")) jump_ = true;
  TurnView();
}

// Gives 1 to rise, -1 to sink, and 0 for neither or both. Touch buttons and keys count alike, so a
// held rise button and C cancel out. The keys are ignored while something else has the keyboard.
float PlayerControllerRigidbody::FlyLift() const {
  bool up = rise, down = sink;
  if (ControlSession::IsPc() && !Input::keyboard_taken()) {
    up = up || Input::KeyHeld(KeyCode::Space);
    down = down || Input::KeyHeld(KeyCode::ControlLeft) || Input::KeyHeld(KeyCode::KeyC);
  }
  return float(up) - float(down);
}

bool PlayerControllerRigidbody::Sprinting() const {
  return ControlSession::IsPc() && !Input::keyboard_taken() &&
         (Input::KeyHeld(KeyCode::ShiftLeft) || Input::KeyHeld(KeyCode::ShiftRight));
}

void PlayerControllerRigidbody::TurnView() {
  PlatformManager* input = InputManager();
  if (!rotate || !camera || !input) return;
  const bool mobile = ControlSession::IsMobile();
  if (!mobile && !Input::cursor_locked()) return;  // a free cursor (menus, pause) holds the view
  glm::vec2 r = input->Rotation();
  // Mouse and touch deltas are scaled apart: with camSpeed 3, one unit turns the view 1 degree by
  // mouse and 0.03 by touch.
  float k = mobile ? camSpeed * 0.01f : camSpeed / 3.f;
  rotation_.x = Clamp(rotation_.x + r.y * k, -90.f, 90.f);
  rotation_.y = rotation_.y + r.x * k;
  glm::quat target = Euler(rotation_.x, rotation_.y, 0);
  // rotation_ is the target and the camera only approaches it. smooth_time works as a rate: at 10,
  // a 0.02 s frame covers a fifth of the remaining angle. The clamp makes a long frame land on the
  // target instead of passing it.
  glm::quat q = Slerp(camera->local_rotation(), target, Clamp01(Time::frame() * smooth_time));
  if (mobile) {
    camera->SetLocalRotation(q);
  } else {
    // Blending two rotations that have both pitch and yaw can bring in a little roll; rebuilding
    // from pitch and yaw keeps the horizon level.
    glm::vec3 e = EulerAngles(q);
    camera->SetLocalRotation(Euler(e.x, e.y, 0));
  }
}

// Turns the movement input by the angle between the body's forward and the view's heading, as the
// camera turns without the body. The caller takes the result as a world direction, which is right
// when the body faces the world's forward axis, the pose Ragdoll restores.
glm::vec3 PlayerControllerRigidbody::CurDir() const {
  const glm::vec2 m = MoveInput();
  if (!camera) return {m.x, 0, m.y};
  glm::vec2 a = ViewHeading(*camera);
  Transform* body = transform();
  glm::vec2 f = FlatNormalised(body->forward());
  glm::vec2 g = FlatNormalised(body->right());
  float root = std::sqrt(glm::dot(a, a) * glm::dot(f, f));
  // Rounding can push the cosine just past 1, where acos gives NaN, so it is clamped. A heading of
  // zero length counts as no turn.
  float alpha = root < 1e-15f ? 0.f : std::acos(Clamp(glm::dot(a, f) / root, -1.f, 1.f)) * kRad2Deg;
  float ag = glm::dot(a, g);
  float s = ag > 0 ? 1.f : ag < 0 ? -1.f : 0.f;
  float theta = -alpha * s * kDeg2Rad;
  // With the view 90 degrees to the right, theta is -90 degrees and forward input (0, 1) becomes
  // (1, 0), which is along world x.
  glm::vec2 v(m.x * std::cos(theta) - m.y * std::sin(theta), m.x * std::sin(theta) + m.y * std::cos(theta));
  return {v.x, 0, v.y};
}

bool PlayerControllerRigidbody::GroundTest() {
  glm::vec3 down = NormalisedOrZero(Gravity);
  if (down == glm::vec3(0.f)) return false;
  Collider* own = collider_.Get();
  // Every hit is looked at, not just the nearest, since the player's own capsule may be among them
  // and must not count as ground.
  for (const RaycastHit& hit : Physics::RaycastAll(transform()->position(), down, GroundHeight))
    if (hit.collider != own) return true;
  return false;
}

// Takes one walking step toward target_world, for both controllers. The difference from the
// present velocity is taken in the body's frame, so that the sideways parts can be limited while
// the vertical one is kept for jumps. The caller must have checked that the rigidbody exists.
void PlayerControllerRigidbody::ApplyWalk(const glm::vec3& target_world, bool grounded) {
  Rigidbody* body = m_rigidbody_.Get();
  glm::quat inv = glm::inverse(transform()->rotation());
  glm::vec3 lv = inv * body->velocity();
  glm::vec3 lt = inv * target_world;
  float c = grounded ? GroundControl : AirControl;
  glm::vec3 delta = lt - lv;
  float len2 = glm::dot(delta, delta);
  // With a limit of 1, a wanted change of (3, 0, 4) has length 5 and is scaled to (0.6, 0, 0.8).
  if (len2 > c * c) {
    float scale = c / std::sqrt(len2);
    delta.x *= scale;
    delta.z *= scale;
  }
  // Subtracting the present vertical speed makes each jump leave at JumpVelocity, whether the body
  // was sinking or rising.
  delta.y = (jump_ && grounded) ? JumpVelocity - lv.y : 0.f;
  if (jump_ && grounded) ++jumps_;
  body->AddForce(transform()->rotation() * delta, ForceMode::VelocityChange);
  // The first push ignores mass, but this one is a force, so it is multiplied by the mass to give
  // the same fall at any weight.
  body->AddForce(Gravity * body->mass(), ForceMode::Force);
  // Dropped even when airborne, so a press in mid-air does not turn into a jump on landing.
  jump_ = false;
}

void PlayerControllerRigidbody::OnPhysicsStep() {
  Rigidbody* body = m_rigidbody_.Get();
  if (!body) return;
  // Probed before the flight branch, so grounded_ stays current while flying too.
  grounded_ = GroundTest();
  if (fly_) {
    const glm::vec2 m = MoveInput();
    glm::vec3 w = camera ? NormalisedOrZero(camera->DirectionToWorld({m.x, 0, m.y})) : glm::vec3(0.f);
    // Rising and sinking add straight up or down; together with a direction the speed stays the same.
    w = NormalisedOrZero(w + glm::vec3(0.f, FlyLift(), 0.f));
    // Replaces the whole velocity and adds no gravity, so without input the body hovers where it
    // is.
    body->SetVelocity(w * fly_speed);
    return;  // a pending jump stays pending while flying
  }
  // Sprinting raises only the target speed; the limit on change per step stays, so the higher
  // speed takes more steps to reach.
  ApplyWalk(CurDir() * playerSpeed * (Sprinting() ? sprint_factor : 1.f), grounded_);
}

// As a trigger the capsule passes through solid things in flight. The velocity is not reset on
// landing, so ApplyWalk has to wear it down step by step.
void PlayerControllerRigidbody::Fly() {
  fly_ = !fly_;
  if (collider_) collider_->isTrigger = fly_;
}

// Switches between standing and tumbling: a call while rotation is frozen lets the body fall over,
// and the next one stands it up.
void PlayerControllerRigidbody::Ragdoll() {
  Rigidbody* body = m_rigidbody_.Get();
  if (!body) return;
  bool freeze = !body->freezeRotation();
  if (freeze) {
    // Standing up again after tumbling: the body comes upright facing the world's forward axis,
    // so walking directions are right again, and the view turns level, keeping its heading.
    float heading = rotation_.y;
    if (camera) {
      glm::vec2 a = ViewHeading(*camera);
      // Must be read before the body is reset below, as that turns a camera attached to it. A
      // heading of (1, 0) gives 90 degrees.
      if (a != glm::vec2(0.f)) heading = std::atan2(a.x, a.y) * kRad2Deg;
    }
    // Spin left from the tumble would otherwise remain on the body as it is stood up.
    body->SetAngularVelocity(glm::vec3(0.f));
    transform()->SetRotation(glm::quat(1, 0, 0, 0));
    // The target and the camera are set together; with the old target kept, TurnView would swing
    // the view back to it.
    rotation_ = {0, heading, 0};
    if (camera) camera->SetLocalRotation(Euler(0, heading, 0));
  }
  body->SetFreezeRotation(freeze);
}

// ---- the older controller ----------------------------------------------------------------------

void PlayerControllerRigidbody1::OnFrame() {
  if (!rotate || !camera) return;
  PlatformManager* input = InputManager();
  if (!input) return;
  glm::vec2 r = input->Rotation();
  float k = camSpeed * 0.01f;
  rotation_.x = Clamp(rotation_.x + r.y * k, -90.f, 90.f);
  rotation_.y += r.x * k;
  float t = Clamp01(Time::frame() * smooth_time);
  glm::vec3 body_euler = transform()->euler_angles();
  // Only the yaw is replaced; the body's other two angles are kept, and the pitch goes to the
  // camera below.
  glm::quat body_target = Euler(body_euler.x, rotation_.y, body_euler.z);
  if (m_rigidbody_) m_rigidbody_->MoveRotation(Lerp(transform()->rotation(), body_target, t));
  camera->SetLocalRotation(Lerp(camera->local_rotation(), Euler(rotation_.x, 0, 0), t));
}

void PlayerControllerRigidbody1::OnPhysicsStep() {
  Rigidbody* body = m_rigidbody_.Get();
  if (!body) return;
  grounded_ = GroundTest();
  const glm::vec2 m = MoveInput();
  // The body already carries the yaw, so its own frame gives the walking direction without CurDir.
  // Flight uses the camera's frame, so that its pitch steers up and down.
  Transform* frame = fly_ && camera ? camera.Get() : transform();
  glm::vec3 dir = NormalisedOrZero(frame->DirectionToWorld({m.x, 0, m.y}));
  if (fly_) {
    // fly_speed multiplies playerSpeed here, while the newer controller takes it as the speed
    // itself: with playerSpeed 5 and fly_speed 2 this flies at 10 m/s, the other at 2.
    body->SetVelocity(dir * playerSpeed * fly_speed);
    return;
  }
  ApplyWalk(dir * playerSpeed, grounded_);
}

}  // namespace game
