/*
 * Provides the engine's rotation, scalar, vector and damping maths, with angles in degrees at the
 * interface and radians inside. The functions build on each other: Euler composes AngleAxis turns,
 * RotateTowards combines Angle with SlerpUnclamped, and the angle helpers rest on Repeat.
 * Degenerate input such as a zero-length direction mostly gets a fixed answer (identity, zero or
 * the input itself) instead of a division by zero. Only SmoothDamp carries state from call to
 * call, in the velocity its caller keeps.
 */
#include "engine/core/MathF.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr float kTinyLength = 1e-5f;

// Rotation matrix entry r[row][col] of a unit quaternion, in double precision.
struct RotationMatrix {
  double m[3][3];
};

// The entries describe a pure rotation only for a unit quaternion, so callers normalize first.
RotationMatrix ToMatrix(glm::quat q) {
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  RotationMatrix r{};
  r.m[0][0] = 1.0 - 2.0 * (y * y + z * z);
  r.m[0][1] = 2.0 * (x * y - w * z);
  r.m[0][2] = 2.0 * (x * z + w * y);
  r.m[1][0] = 2.0 * (x * y + w * z);
  r.m[1][1] = 1.0 - 2.0 * (x * x + z * z);
  r.m[1][2] = 2.0 * (y * z - w * x);
  r.m[2][0] = 2.0 * (x * z - w * y);
  r.m[2][1] = 2.0 * (y * z + w * x);
  r.m[2][2] = 1.0 - 2.0 * (x * x + y * y);
  return r;
}

// Degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  float result = static_cast<float>(wrapped);
  // A tiny negative angle such as -0.000001 becomes 359.999999, which rounds to 360 as a float; it
  // is returned as 0 to keep the upper end open.
  return result >= 360.0f ? 0.0f : result + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace

// ---- Rotations -------------------------------------------------------------------

glm::quat Euler(glm::vec3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

// The rightmost factor acts first: roll about z, then pitch about x, then yaw about y. EulerAngles
// takes this same product apart, so the order must change in both or in neither.
glm::quat Euler(float x, float y, float z) {
  const glm::quat yaw = AngleAxis(y, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat pitch = AngleAxis(x, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat roll = AngleAxis(z, glm::vec3(0.0f, 0.0f, 1.0f));
  return yaw * pitch * roll;
}

glm::vec3 EulerAngles(glm::quat rotation) {
  // R = Ry * Rx * Rz gives r[1][2] = -sin(x), (r[0][2], r[2][2]) = cos(x) (sin y, cos y)
  // and (r[1][0], r[1][1]) = cos(x) (sin z, cos z).
  const RotationMatrix r = ToMatrix(glm::normalize(rotation));
  // The length of (r[1][0], r[1][1]) is |cos(x)|, so x below always lands in -90 to 90 before
  // wrapping; a pitch of -30 is returned as 330.
  const double cos_pitch = std::hypot(r.m[1][0], r.m[1][1]);
  constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;
  double x, y, z;
  if (cos_pitch < 1e-5) {
    // Looking straight up or down: yaw and roll turn about the same axis, so all of it is yaw.
    x = r.m[1][2] < 0.0 ? 90.0 : -90.0;
    // At x = 90 only yaw minus roll can be recovered, at x = -90 only their sum: Euler(90, 50, 20)
    // reads back as (90, 30, 0), which is the same rotation.
    y = std::atan2(-r.m[2][0], r.m[0][0]) * kRad2DegD;
    z = 0.0;
  } else {
    x = std::atan2(-r.m[1][2], cos_pitch) * kRad2DegD;
    y = std::atan2(r.m[0][2], r.m[2][2]) * kRad2DegD;
    z = std::atan2(r.m[1][0], r.m[1][1]) * kRad2DegD;
  }
  return glm::vec3(WrapDegrees(x), WrapDegrees(y), WrapDegrees(z));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  const float length = glm::length(axis);
  if (length < kTinyLength) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float half = degrees * kDeg2Rad * 0.5f;
  const glm::vec3 v = axis / length * std::sin(half);
  return glm::quat(std::cos(half), v.x, v.y, v.z);
}

// Finds the shortest turn between two directions; their lengths do not matter, and a zero one
// gives identity.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 a = Normalized(from);
  const glm::vec3 b = Normalized(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const float d = glm::dot(a, b);
  // Near opposite directions both 1 + d and the cross product approach zero, so the general
  // formula below would normalize almost nothing.
  if (d < -0.999999f) {
    // Opposite directions: half a turn about an axis perpendicular to `a`, preferring up.
    glm::vec3 axis = ProjectOnPlane(glm::vec3(0.0f, 1.0f, 0.0f), a);
    if (glm::length(axis) < 1e-3f) axis = ProjectOnPlane(glm::vec3(1.0f, 0.0f, 0.0f), a);
    axis = glm::normalize(axis);
    return glm::quat(0.0f, axis.x, axis.y, axis.z);
  }
  const glm::vec3 c = glm::cross(a, b);
  // (1 + dot, cross) points along the half-angle quaternion, so no trigonometry is needed. From x
  // to y it is (1, 0, 0, 1), normalized to (0.707, 0, 0, 0.707): 90 degrees about z.
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  const glm::vec3 f = Normalized(forward);
  if (f == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 right = glm::cross(up, f);
  const float right_length = glm::length(right);
  // The cross product grows with the length of up, so the limit is scaled by it too; <= rather
  // than < lets a zero up take this branch.
  if (right_length <= kTinyLength * glm::length(up)) {  // up is zero or along forward
    return FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
  }
  const glm::vec3 r = right / right_length;
  const glm::vec3 u = glm::cross(f, r);
  // The columns are the images of the x, y and z axes, so local +z ends up along forward.
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// Taking |w| makes q and -q, which are the same rotation, measure alike, so the result stays
// within 0 to 180. atan2 also keeps precision for small angles, where acos would lose it.
float Angle(glm::quat a, glm::quat b) {
  const glm::quat d = glm::inverse(a) * b;
  const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(v, std::fabs(d.w)) * kRad2Deg;
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t) {
  float d = glm::dot(a, b);
  // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
  if (d < 0.0f) {
    b = -b;
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the division below breaks down; a
  // normalized straight blend is close enough there.
  if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(std::min(d, 1.0f));
  const float s = std::sin(theta);
  return glm::normalize(a * (std::sin((1.0f - t) * theta) / s) + b * (std::sin(t * theta) / s));
}

glm::quat Lerp(glm::quat a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(a + (b - a) * Clamp01(t));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees) {
  const float angle = Angle(from, to);
  // Equal rotations would divide by zero below.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, max_degrees / angle));
}

glm::quat Inverse(glm::quat rotation) {
  return glm::inverse(rotation);
}

// ---- Scalars ---------------------------------------------------------------------

float Clamp(float v, float min, float max) {
  return v < min ? min : (v > max ? max : v);
}

int Clamp(int v, int min, int max) {
  return v < min ? min : (v > max ? max : v);
}

float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

// Also works for a falling range: a = 10, b = 0, v = 4 gives 0.6.
float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float max_delta) {
  if (std::fabs(target - current) <= max_delta) return target;
  return current + Sign(target - current) * max_delta;
}

// Goes the short way round and does not wrap the result: from 350 towards 10 by at most 15 gives
// 365. Once within reach it returns the target exactly as given.
float MoveTowardsAngle(float current_degrees, float target_degrees, float max_delta_degrees) {
  const float delta = DeltaAngle(current_degrees, target_degrees);
  if (-max_delta_degrees < delta && delta < max_delta_degrees) return target_degrees;
  return MoveTowards(current_degrees, current_degrees + delta, max_delta_degrees);
}

// The result lies above -180 and up to 180: from 10 to 350 the raw 340 becomes -20.
float DeltaAngle(float current_degrees, float target_degrees) {
  float delta = Repeat(target_degrees - current_degrees, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a_degrees, float b_degrees, float t) {
  return a_degrees + DeltaAngle(a_degrees, b_degrees) * Clamp01(t);
}

// floor makes negative t wrap upwards, so Repeat(-30, 360) is 330. Rounding can push the
// difference slightly outside the range, hence the clamp.
float Repeat(float t, float length) {
  const float wrapped = t - std::floor(t / length) * length;
  return Clamp(wrapped, 0.0f, length);
}

// With length 2, t = 3 is one past the peak and gives 2 - |3 - 2| = 1.
float PingPong(float t, float length) {
  return length - std::fabs(Repeat(t, length * 2.0f) - length);
}

// The tolerance is relative, one millionth of the larger magnitude; the denormal term keeps it
// above zero when both values are 0.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return to * t + from * (1.0f - t);
}

// ---- Vectors ---------------------------------------------------------------------

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance) {
  const glm::vec3 offset = target - current;
  const float distance = glm::length(offset);
  // The zero test matters when max_distance is negative, where the division below would otherwise
  // be 0 / 0.
  if (distance <= max_distance || distance == 0.0f) return target;
  return current + offset / distance * max_distance;
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

glm::vec3 ClampMagnitude(glm::vec3 v, float max_length) {
  const float length = glm::length(v);
  return length > max_length ? v * (max_length / length) : v;
}

glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal) {
  const float n2 = glm::dot(normal, normal);
  if (n2 < 1e-12f) return v;
  // Dividing by the squared length means the normal need not have unit length.
  return v - normal * (glm::dot(v, normal) / n2);
}

glm::vec3 Project(glm::vec3 v, glm::vec3 on_normal) {
  const float n2 = glm::dot(on_normal, on_normal);
  if (n2 < 1e-12f) return glm::vec3(0.0f);
  return on_normal * (glm::dot(v, on_normal) / n2);
}

glm::vec3 Reflect(glm::vec3 direction, glm::vec3 normal) {
  // This mirrors correctly only for a normal of unit length, which the caller has to supply.
  return direction - 2.0f * glm::dot(direction, normal) * normal;
}

glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > kTinyLength ? v / length : glm::vec3(0.0f);
}

float Distance(glm::vec3 a, glm::vec3 b) {
  return glm::length(a - b);
}

float Angle(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 a = Normalized(from);
  const glm::vec3 b = Normalized(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return 0.0f;
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRad2Deg;
}

// Sign(0) is 1, so parallel and opposite vectors give 0 and +180, not -180.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  return Angle(from, to) * Sign(glm::dot(axis, glm::cross(from, to)));
}

// ---- Damping ---------------------------------------------------------------------

namespace {

struct SpringFactors {
  float omega;  // 2 / smooth_time, 1/s
  float decay;  // approximation of exp(-omega * delta_time)
};

SpringFactors Spring(float smooth_time, float delta_time) {
  // The floor keeps omega finite when smooth_time is zero or negative.
  const float t = std::max(1e-4f, smooth_time);
  const float omega = 2.0f / t;
  const float x = omega * delta_time;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

}  // namespace

// Follows a critically damped spring; current_velocity is both input and output, so the caller
// keeps it between calls. From 0 to 10 at rest, with smooth_time 1, delta_time 0.1 and an ample
// max_speed, omega is 2, decay about 0.819 and step -2, giving about 0.17 with velocity 3.28.
float SmoothDamp(float current, float target, float& current_velocity, float smooth_time, float max_speed,
                 float delta_time) {
  // Written as a negation so that NaN also returns early, with the velocity untouched.
  if (!(delta_time > 0.0f)) return current;
  const SpringFactors k = Spring(smooth_time, delta_time);
  const float original_target = target;
  const float max_change = max_speed * std::max(1e-4f, smooth_time);
  const float change = Clamp(current - target, -max_change, max_change);
  // Limits speed by pulling the working target nearer; the overshoot test still needs the original
  // one.
  target = current - change;
  const float step = (current_velocity + k.omega * change) * delta_time;
  current_velocity = (current_velocity - k.omega * step) * k.decay;
  float result = target + (change + step) * k.decay;
  // Passed the target: stop on it. (When current already equals the target, a result on
  // or below it counts as passed, as the game has always done.)
  if ((original_target - current > 0.0f) == (result > original_target)) {
    result = original_target;
    current_velocity = 0.0f;
  }
  return result;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& current_velocity, float smooth_time,
                     float max_speed, float delta_time) {
  if (!(delta_time > 0.0f)) return current;
  const SpringFactors k = Spring(smooth_time, delta_time);
  const glm::vec3 original_target = target;
  // Clamping the length rather than each axis keeps the direction of travel.
  const glm::vec3 change = ClampMagnitude(current - target, max_speed * std::max(1e-4f, smooth_time));
  target = current - change;
  const glm::vec3 step = (current_velocity + k.omega * change) * delta_time;
  current_velocity = (current_velocity - k.omega * step) * k.decay;
  glm::vec3 result = target + (change + step) * k.decay;
  // A positive dot product means the result lies beyond the target as seen from current. When
  // current equals the target it is 0, so existing velocity carries on, unlike in the scalar
  // version.
  if (glm::dot(original_target - current, result - original_target) > 0.0f) {
    result = original_target;
    current_velocity = glm::vec3(0.0f);
  }
  return result;
}

}  // namespace engine
