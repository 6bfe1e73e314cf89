/*
 * Makes a camera rig follow a target on each physics step, easing its position to the target and
 * its rotation to the target's facing or direction of travel. FollowTarget picks a forward, an up
 * and a turn amount, moves the rig, then turns it by a share scaled with that amount. The turn
 * amount, its rate of change, the last yaw and the roll direction carry over between steps, so the
 * result depends on earlier calls.
 */
#include "game/vehicles/CarCamera.h"

#include <cmath>
#include <limits>

#include "engine/core/MathF.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarCamera)

void CarCamera::Reflect(Reflector<CarCamera>& r) {
  r.Field("m_Target", &CarCamera::m_Target)
      .Field("m_MoveSpeed", &CarCamera::m_MoveSpeed)
      .Field("m_TurnSpeed", &CarCamera::m_TurnSpeed)
      .Field("m_RollSpeed", &CarCamera::m_RollSpeed)
      .Field("m_FollowVelocity", &CarCamera::m_FollowVelocity)
      .Field("m_FollowTilt", &CarCamera::m_FollowTilt)
      .Field("m_SpinTurnLimit", &CarCamera::m_SpinTurnLimit)
      .Field("m_TargetVelocityLowerLimit", &CarCamera::m_TargetVelocityLowerLimit)
      .Field("m_SmoothTurnTime", &CarCamera::m_SmoothTurnTime)
      .Field("m_LastFlatAngle", &CarCamera::m_LastFlatAngle)
      .Field("m_CurrentTurnAmount", &CarCamera::m_CurrentTurnAmount)
      .Field("m_TurnSpeedVelocityChange", &CarCamera::m_TurnSpeedVelocityChange)
      .Field("m_RollUp", &CarCamera::m_RollUp)
      .Field("targetRigidbody", &CarCamera::targetRigidbody);
}

namespace {

/// Spherical interpolation between two directions, t clamped to 0..1: the direction turns along
/// the great circle and the length changes linearly.
glm::vec3 SlerpDirection(glm::vec3 a, glm::vec3 b, float t) {
  t = Clamp01(t);
  float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no direction to turn, so the two are blended directly.
  if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
  glm::vec3 ua = a / la, ub = b / lb;
  float cosine = Clamp(glm::dot(ua, ub), -1.f, 1.f);
  float angle = std::acos(cosine);
  float length = la + (lb - la) * t;
  // Nearly parallel directions give a cross product too small to serve as an axis, and a straight
  // blend is as good at this angle.
  if (angle < 1e-5f) return Normalized(Lerp(ua, ub, t)) * length;
  glm::vec3 axis = glm::cross(ua, ub);
  if (glm::dot(axis, axis) < 1e-12f) {
    // Opposite directions: any axis across them will do.
    axis = glm::cross(ua, std::abs(ua.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  }
  return AngleAxis(angle * t * kRad2Deg, axis) * ua * length;
}

}  // namespace

void CarCamera::OnPhysicsStep() {
  FollowTarget(Time::step());
}

void CarCamera::SetTarget(Transform* target) {
  m_Target = target;
  if (target) targetRigidbody = target->scene_object()->Get<Rigidbody>();
}

void CarCamera::FollowTarget(float deltaTime) {
  Transform* target = m_Target.Get();
  // The negated test also turns away NaN; the yaw rate below divides by this time.
  if (!(deltaTime > 0) || !target) return;
  glm::vec3 forward = target->forward();
  glm::vec3 up = target->up();
  if (m_FollowVelocity) {
    Rigidbody* body = targetRigidbody.Get();
    glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.f);
    float speed = glm::length(velocity);
    // At or below the limit the target's own facing is kept, because the velocity of a nearly
    // still body gives no steady heading. The inner test avoids dividing by almost zero when the
    // limit itself is set that low.
    if (speed > m_TargetVelocityLowerLimit) forward = speed > 0.00001f ? velocity / speed : glm::vec3(0.f);
    up = {0, 1, 0};
    m_CurrentTurnAmount =
        SmoothDamp(m_CurrentTurnAmount, 1, m_TurnSpeedVelocityChange, m_SmoothTurnTime, kInfinity, deltaTime);
  } else {
    // Yaw around the vertical axis: forward along +z gives 0 degrees, along +x gives 90.
    float flat_angle = std::atan2(forward.x, forward.z) * kRad2Deg;
    if (m_SpinTurnLimit > 0) {
      // The target's yaw rate, degrees a second, the short way round.
      float spin = std::abs(DeltaAngle(m_LastFlatAngle, flat_angle)) / deltaTime;
      float limit = m_SpinTurnLimit;
      // Falls from 1 to 0 as the spin rises from three quarters of the limit to the limit. With a
      // limit of 90, a spin of 67.5 gives 1, 78.75 gives 0.5, and 90 or more gives 0.
      float desired = Clamp01((spin - limit) / (0.75f * limit - limit));
      // Turning is given up quickly when a spin starts and regained slowly after it, so the camera
      // does not whirl with the target.
      float smooth_time = m_CurrentTurnAmount > desired ? 0.1f : 1.f;
      m_CurrentTurnAmount = SmoothDamp(m_CurrentTurnAmount, desired, m_TurnSpeedVelocityChange, smooth_time,
                                       kInfinity, deltaTime);
    } else {
      m_CurrentTurnAmount = 1;
    }
    // Stored only after the spin has been measured against the previous step's yaw.
    m_LastFlatAngle = flat_angle;
  }

  Transform& rig = *transform();
  // Covers a share of the remaining gap, capped at 1 so a long step cannot overshoot: speed 3 with
  // a step of 0.02 closes 6 percent.
  rig.SetPosition(rig.position() + (target->position() - rig.position()) *
                                       std::min(1.f, std::max(0.f, m_MoveSpeed * deltaTime)));

  if (!m_FollowTilt) {
    forward.y = 0;
    // A target pointing straight up or down has nothing left once flattened, so the rig keeps its
    // own heading.
    if (glm::dot(forward, forward) < std::numeric_limits<float>::denorm_min()) forward = rig.forward();
  }
  glm::quat aim = LookRotation(forward, m_RollUp);
  // Updated after the aim is built, so a change of roll reaches the rotation one step later.
  // Without a roll speed, up is the world's.
  m_RollUp = m_RollSpeed > 0 ? SlerpDirection(m_RollUp, up, m_RollSpeed * deltaTime) : glm::vec3(0, 1, 0);
  // At a turn amount of 0 the rotation holds still while the position goes on following.
  rig.SetRotation(Lerp(rig.rotation(), aim, m_TurnSpeed * m_CurrentTurnAmount * deltaTime));
}

}  // namespace game
