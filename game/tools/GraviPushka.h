#pragma once
// The gravity gun: picks one prop along the aim ray, carries it in front of the player at an
// adjustable distance, lets the player turn it, and drops it to physics or freezes it in place.
// In Gravity mode the prop stays a live body steered by its velocity each frame; in Bulding mode
// it is kinematic and hangs under an invisible carry point that glides toward the aim point.
// The action panel (or a script) calls the operations; the gun reads only the look input.
#include <glm/glm.hpp>
#include <optional>

#include "engine/physics/Physics.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Managers.h"
#include "game/core/Roles.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PlayerControllerRigidbody;

class GraviPushka : public engine::Component, public HeldObjectTurnRole {
  ENGINE_COMPONENT(GraviPushka)
 public:
  enum class Mode { Gravity = 0, Bulding = 1 };
  static void Reflect(engine::Reflector<GraviPushka>& r);

  /// Carry mode; a scene setting.
  Mode mode = Mode::Gravity;
  /// Source of the look sensitivity `camSpeed`.
  engine::Ref<PlayerControllerRigidbody> player_controller;
  /// Length of the aim ray and the largest carry distance, metres.
  float gun_distance = 80;
  /// The body being carried (or last frozen).
  engine::Ref<engine::Rigidbody> curObject;
  /// A hold is in progress.
  bool take = false;
  /// Rotate mode: the look input turns the carried prop (Bulding mode only).
  bool rotation = false;
  /// World point where the aim ray met the prop at the grab.
  glm::vec3 hitPoint{0.f};
  /// At the grab: position of the hit object minus hitPoint (Gravity mode).
  glm::vec3 deltaPoint{0.f};
  /// Layer mask of the layer "Object".
  int mask = 0;
  /// Current carry distance from the gun, metres.
  float distance = 0;
  /// The carry point "BuldingTranform" (Bulding mode), created by the gun before its first frame.
  engine::Ref<engine::Transform> PointTransform;

  /// What a grab would take now: the body, the object it is taken by (a group's root, or a limb)
  /// and the aim ray's hit.
  struct Target {
    engine::Rigidbody* body = nullptr;
    engine::SceneObject* object = nullptr;
    engine::RaycastHit hit;
  };
  /// The prop a grab would take along the aim ray now, or none.
  std::optional<Target> Aimed() const;

  /// True when nothing is carried: no hold, or the carried body no longer exists.
  bool nullObject() const;
  bool TurningHeldObject() const override { return rotation; }

  void OnStart() override;
  void OnFrame() override;

  /// Grabs what the aim ray hits (releasing a previous hold first).
  void GetObject();
  /// Carries the held prop toward the aim point for this frame.
  void MoveObject();
  /// Releases the held prop to physics.
  void DropObject();
  /// Leaves the held prop frozen (kinematic) where it is.
  void FreezObject();
  /// Turns the held prop by a look delta (x horizontal, y vertical); Bulding mode only.
  void RotaionObject(glm::vec2 rot);
  /// Leaves rotate mode while holding in Bulding mode.
  void StopRotation();
  /// Moves the carry distance by `d` metres, kept within 0..gun_distance.
  void DistancePlus(float d);

 private:
  void EnsureCarryPoint();
  void GrabGravity();
  void GrabBulding();
  /// Degrees of turn per unit of look input: `pc` under the keyboard scheme, `mobile` on touch.
  float LookDegrees(float pc, float mobile) const;
  /// Whether the player's view follows the look input this frame.
  bool ViewTurns() const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::GraviPushka::Mode, "Gravity", "Bulding")
