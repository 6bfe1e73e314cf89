#pragma once
// A simulated body. Its colliders are those on its object and on descendants up to the next
// Rigidbody; together they form one rigid compound. Values set before the body wakes are applied
// when it enters the physics world.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace internal {
struct Record;
class PhysicsWorld;
}  // namespace internal

/// How AddForce and friends read their vector.
enum class ForceMode {
  Force,          ///< newtons, over the next step
  Acceleration,   ///< m/s², over the next step, ignoring mass
  Impulse,        ///< newton seconds, at once
  VelocityChange  ///< m/s, at once, ignoring mass
};

enum class RigidbodyInterpolation { None, Interpolate };

class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody)
 public:
  static void Reflect(Reflector<Rigidbody>& r);
  ~Rigidbody() override;

  /// Linear velocity of the centre of mass, m/s.
  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 v);
  /// Angular velocity in world space, rad/s.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 w);
  /// Mass in kg (kept as set when colliders are added or removed).
  float mass() const { return mass_; }
  void SetMass(float kg);
  /// A kinematic body follows its transform and pushes dynamic bodies without being pushed.
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  /// Whether world gravity acts on this body.
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool use);
  /// Locks the body's rotation (it still moves).
  bool freezeRotation() const { return freeze_rotation_; }
  void SetFreezeRotation(bool freeze);
  /// True while the physics world lets the body rest.
  bool sleeping() const { return IsSleeping(); }

  /// Linear damping: the fraction 1/(1 + drag·dt) of velocity is kept each step; 1/s.
  float drag = 0.f;
  /// Angular damping, the same way; 1/s.
  float angularDrag = 0.05f;
  /// Smooths the rendered pose between physics steps.
  RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
  /// Mass-normalised kinetic energy below which the body may fall asleep, J/kg (0: never sleeps).
  float sleepThreshold = 0.005f;

  /// Adds a force (or impulse, see ForceMode) at the centre of mass; acts in the next step.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  /// Adds a force at a world point, producing the torque of its lever arm.
  void AddForceAtPosition(glm::vec3 force, glm::vec3 world_point, ForceMode mode = ForceMode::Force);
  /// Adds a torque (N·m, or the matching impulse for the impulse modes) in world space.
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  /// Pushes away from `centre` with strength × (1 − distance/radius); nothing beyond the radius.
  /// The direction is taken from a point `upwards_modifier` metres below the centre.
  void AddExplosionForce(float strength, glm::vec3 centre, float radius, float upwards_modifier = 0.f,
                         ForceMode mode = ForceMode::Force);
  /// Moves the body to a world position in the next step (kinematic bodies sweep, pushing others).
  void MovePosition(glm::vec3 position);
  /// Turns the body to a world rotation in the next step.
  void MoveRotation(glm::quat rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  /// The centre of mass in world space, metres.
  glm::vec3 worldCenterOfMass() const;
  /// World pose of the body's object, as the physics world has it.
  glm::vec3 position() const;
  glm::quat rotation() const;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class internal::PhysicsWorld;
  internal::Record* record_ = nullptr;
  bool registered_ = false;

  float mass_ = 1.f;
  bool kinematic_ = false;
  bool use_gravity_ = true;
  bool freeze_rotation_ = false;
  glm::vec3 velocity_{0.f};
  glm::vec3 angular_velocity_{0.f};

  // Accumulated until the next step.
  glm::vec3 pending_force_{0.f};
  glm::vec3 pending_torque_{0.f};
  glm::vec3 pending_impulse_{0.f};
  glm::vec3 pending_angular_impulse_{0.f};
  bool has_pending_ = false;
  bool has_move_position_ = false;
  bool has_move_rotation_ = false;
  glm::vec3 move_position_{0.f};
  glm::quat move_rotation_{1.f, 0.f, 0.f, 0.f};
  bool queued_ = false;  // listed with the physics world for the next step
  // The drag and sleep values last handed to the physics world (-1: none yet).
  float applied_drag_ = -1.f, applied_angular_drag_ = -1.f, applied_sleep_ = -1.f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ForceMode, "Force", "Acceleration", "Impulse", "VelocityChange")
ENGINE_ENUM_NAMES(engine::RigidbodyInterpolation, "None", "Interpolate")
