#pragma once

// Math conventions of the game, on top of GLM.
//
// Axes: +x is right, +y is up, +z is forward (left-handed). Angles are in degrees
// unless a name says otherwise. Rotations are unit quaternions and the standard
// axis-angle rotation already matches the game's sense of positive angles:
//   positive yaw   (about y) turns right:    forward +z goes toward +x,
//   positive pitch (about x) looks down:     forward +z goes toward -y,
//   positive roll  (about z) turns +x toward +y.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Degrees to radians factor (pi / 180 as a 32-bit float).
inline constexpr float kDeg2Rad = static_cast<float>(3.14159265358979323846 / 180.0);
/// Radians to degrees factor (180 / pi as a 32-bit float).
inline constexpr float kRad2Deg = static_cast<float>(180.0 / 3.14159265358979323846);
/// "No limit" value for speed limits such as SmoothDamp's max_speed.
inline constexpr float kInfinity = HUGE_VALF;

// ---- Rotations -------------------------------------------------------------------

/// Rotation from Euler angles in degrees: z (roll) first, then x (pitch), then y (yaw).
glm::quat Euler(glm::vec3 degrees);
/// Rotation from Euler angles in degrees: z (roll) first, then x (pitch), then y (yaw).
glm::quat Euler(float x, float y, float z);
/// Euler angles in degrees of a rotation, each in [0, 360); at pitch +-90 all yaw goes to y and z is 0.
glm::vec3 EulerAngles(glm::quat rotation);
/// Rotation by `degrees` about `axis` (any length but zero; zero gives identity).
glm::quat AngleAxis(float degrees, glm::vec3 axis);
/// Shortest rotation taking direction `from` to direction `to`; identity if either is zero.
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
/// Rotation whose +z is `forward` and whose +y is as close to `up` as possible.
/// Zero forward gives identity; forward parallel to up gives the shortest turn from +z to forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));
/// Angle in degrees (0..180) of the rotation taking `a` to `b`.
float Angle(glm::quat a, glm::quat b);
/// Spherical interpolation along the shorter arc, t clamped to 0..1.
glm::quat Slerp(glm::quat a, glm::quat b, float t);
/// Spherical interpolation along the shorter arc, t not clamped (extrapolates).
glm::quat SlerpUnclamped(glm::quat a, glm::quat b, float t);
/// Normalized linear interpolation along the shorter arc, t clamped to 0..1.
glm::quat Lerp(glm::quat a, glm::quat b, float t);
/// Turns `from` toward `to` by at most `max_degrees`, never past `to`.
glm::quat RotateTowards(glm::quat from, glm::quat to, float max_degrees);
/// The inverse rotation.
glm::quat Inverse(glm::quat rotation);

// ---- Scalars ---------------------------------------------------------------------

/// Clamps v to [min, max].
float Clamp(float v, float min, float max);
/// Clamps v to [min, max].
int Clamp(int v, int min, int max);
/// Clamps v to [0, 1].
float Clamp01(float v);
/// a + (b - a) * t with t clamped to 0..1.
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
/// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
float InverseLerp(float a, float b, float v);
/// Moves current toward target by at most max_delta, never past target.
float MoveTowards(float current, float target, float max_delta);
/// MoveTowards for angles in degrees, going the short way round.
float MoveTowardsAngle(float current_degrees, float target_degrees, float max_delta_degrees);
/// Shortest signed difference target - current in degrees, in [-180, 180].
float DeltaAngle(float current_degrees, float target_degrees);
/// Lerp between angles in degrees along the short way round, t clamped to 0..1.
float LerpAngle(float a_degrees, float b_degrees, float t);
/// t wrapped into [0, length).
float Repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float PingPong(float t, float length);
/// Whether a and b are equal up to a relative error of 1e-6 (or a tiny absolute one near zero).
bool Approximately(float a, float b);
/// -1 for negative v, 1 otherwise (including 0).
float Sign(float v);
/// Interpolates from `from` to `to` with an ease-in/ease-out curve 3t^2 - 2t^3, t clamped to 0..1.
float SmoothStep(float from, float to, float t);

// ---- Vectors ---------------------------------------------------------------------

/// Moves current toward target by at most max_distance, never past target.
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float max_distance);
/// a + (b - a) * t with t clamped to 0..1.
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
/// v shortened to at most max_length.
glm::vec3 ClampMagnitude(glm::vec3 v, float max_length);
/// v with its component along `normal` removed; v itself when normal is zero.
glm::vec3 ProjectOnPlane(glm::vec3 v, glm::vec3 normal);
/// Component of v along `on_normal` (any length); zero when on_normal is zero.
glm::vec3 Project(glm::vec3 v, glm::vec3 on_normal);
/// direction mirrored off a surface with unit `normal`.
glm::vec3 Reflect(glm::vec3 direction, glm::vec3 normal);
/// v scaled to unit length; zero when v is shorter than 1e-5.
glm::vec3 Normalized(glm::vec3 v);
/// Distance between points a and b.
float Distance(glm::vec3 a, glm::vec3 b);
/// Angle in degrees (0..180) between two directions; 0 if either is zero.
float Angle(glm::vec3 from, glm::vec3 to);
/// Angle from `from` to `to` in degrees (-180..180), positive when a positive rotation about `axis` turns one
/// toward the other.
float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// ---- Damping ---------------------------------------------------------------------

/// Critically damped spring step toward target over smooth_time seconds (at least 1e-4 s),
/// speed capped at max_speed units/s (kInfinity for no cap); updates current_velocity (units/s).
/// Returns current unchanged when delta_time (s) is not positive.
float SmoothDamp(float current, float target, float& current_velocity, float smooth_time, float max_speed,
                 float delta_time);
/// The same spring on whole vectors: the speed cap limits the length of the offset, and the
/// overshoot check is along the direction from current to target (not per component).
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& current_velocity, float smooth_time,
                     float max_speed, float delta_time);

}  // namespace engine
