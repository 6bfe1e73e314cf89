#pragma once
// The tool gun, the building tool. Each fire casts one aim ray against the layer "Object" and
// applies the current mode to what it hits: weld two groups into one rigid body, delete a group,
// a gadget or a whole ragdoll, copy a group, or fit a thruster, a hover ball or a stick of
// dynamite with the parameter panel's values; and build machines: an axle between a wheel and the
// prop it turns on, a rope between two props or a prop and the world, a balloon on a rope, paint
// (ToolGunMachines.cpp). Welds and everything it creates go to the undo history.
//
// A weld group is a tree whose topmost object (the root) carries the group's only rigid body; its
// other tagged parts are direct children of the root and add their colliders to that body.
#include <glm/glm.hpp>
#include <string>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class SoundSource;
}  // namespace engine

namespace game {

class BackManager;
class ToolGunFeedback;
class ToolTips;

class ToolGun : public engine::Component {
  ENGINE_COMPONENT(ToolGun)
 public:
  enum class Mode {
    None = 0,
    Weld = 1,
    Delete = 2,
    Duplicate = 3,
    Thruster = 4,
    HoverBall = 5,
    Dynamite = 6,
    Axle = 7,
    Rope = 8,
    Balloon = 9,
    Paint = 10
  };
  static constexpr int kLastMode = static_cast<int>(Mode::Paint);
  /// The notices after an axle's and a rope's first pick, taken back once the second is made.
  static constexpr const char* kAxleSecond = "Axle: now the prop it turns on";
  static constexpr const char* kRopeSecond = "Rope: now the other end";
  static void Reflect(engine::Reflector<ToolGun>& r);

  /// Length of the aim ray, metres.
  float distance = 60;
  /// The first object chosen for a weld, or none.
  engine::Ref<engine::Transform> currentWeld;
  /// The source of copies, or none.
  engine::Ref<engine::Transform> currentDuplicate;
  /// The first prop chosen for an axle (the one that turns), or none.
  engine::Ref<engine::Transform> currentAxle;
  /// The first end chosen for a rope: a prop, or none (see rope_from_world).
  engine::Ref<engine::Transform> currentRope;
  /// Whether the rope's first end is the world point `pick_point`.
  bool rope_from_world = false;
  /// The first pick's point and surface normal, in the picked prop's space (the world's for a world end).
  glm::vec3 pick_point{0.f};
  glm::vec3 pick_normal{0.f, 1.f, 0.f};
  /// The current mode.
  Mode mode = Mode::None;
  /// The tooltip panel naming the mode while the gun is in hand.
  engine::Ref<ToolTips> tool_tips;
  /// The undo history.
  engine::Ref<BackManager> back_manager;
  /// The gun's own sound, found on its object.
  engine::Ref<engine::SoundSource> audio_source;
  /// The gun model's animator; its trigger "Fire" plays the shot.
  engine::Ref<engine::Animator> animator;
  /// Layer mask of the layer "Object".
  int mask = 0;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

  /// Sets the mode by its number (0..10; other numbers change nothing) and names it on the tooltip.
  void SetMode(int m);
  /// One tool action along the aim ray.
  void GetObject();
  /// Half the world height of the collider on `tr`'s object, or else of the first one beneath it; 0 with none.
  static float HeightObject(engine::Transform* tr);

  /// What the aim ray meets now and what a press would do with it.
  struct Aim {
    /// The ray hit something on the layer "Object" within `distance`.
    bool hit = false;
    /// In the rope and balloon modes, with no hit: the ray met the map instead (`ray` says where;
    /// `h` and `c` stay null).
    bool world = false;
    engine::RaycastHit ray;
    /// The hit object (a group's root for any of its parts) and the hit collider's own object.
    engine::SceneObject* h = nullptr;
    engine::SceneObject* c = nullptr;
    /// What a press would act on, to be shown (a group's root, a whole ragdoll, a gadget), or null.
    engine::SceneObject* acts_on = nullptr;
    /// Why a press would do nothing ("" when it would do something).
    std::string refusal;
  };
  /// The aim now, in the current mode.
  Aim Aimed() const;

 private:
  /// Step 7 of an action: the mode applied to the hit object `h`, a prop or a ragdoll's limb.
  void ApplyMode(engine::SceneObject* h, const engine::RaycastHit& hit);
  /// False when both are of one group (nothing welded).
  bool WeldObjects(engine::Transform* first, engine::Transform* second);
  void Delete(engine::SceneObject* h);
  void DeleteRagdoll(engine::SceneObject* h);
  void Duplicate(engine::Transform* source, glm::vec3 position);
  void Thruster(engine::SceneObject* h, const engine::RaycastHit& hit);
  void HoverBall(engine::SceneObject* h, const engine::RaycastHit& hit);
  bool Dynamite(glm::vec3 position);
  // The machine modes (ToolGunMachines.cpp). `h` is the hit prop, or null for the world.
  void Axle(engine::SceneObject* h, const engine::RaycastHit& hit);
  void Rope(engine::SceneObject* h, const engine::RaycastHit& hit);
  void Balloon(engine::SceneObject* h, const engine::RaycastHit& hit);
  void Paint(engine::SceneObject* h);
  /// The delete mode aimed at a rope nearer than `reach`: cuts it; false when none is aimed at.
  bool CutRopeAlongAim(float reach);
  /// Drops the ties of a fresh copy whose other end lies outside it.
  static void DropOutsideTies(engine::SceneObject& copy);
  /// Says what the gun just did, or the step it waits for, with a notice (and in the log).
  void Say(const std::string& text);
  /// Says why a press does nothing: a notice and the dull sound (and the log).
  void Refuse(const std::string& why);
  /// A copy of the template `name` at a world pose (the template's own rotation when `rotation` is
  /// null), named like the template; null when the template is missing.
  engine::SceneObject* Place(const char* name, glm::vec3 position, const glm::quat* rotation);
  /// Place, under the root of the hit object `h`'s group (world pose kept).
  engine::SceneObject* Fit(const char* name, engine::SceneObject* h, glm::vec3 point,
                           const glm::quat& rotation);
  /// Records a creation in the undo history.
  void Record(engine::SceneObject* created);
  static engine::Transform* GetParentObject(engine::Transform* t) { return t->root(); }
  void PlaySound();
  /// Why a press on the hit object `h` (its collider on `c`; both null on a miss) does nothing in
  /// the current mode, or "".
  std::string Refusal(const engine::SceneObject* h, const engine::SceneObject* c) const;
  /// Why a press on the map would do nothing in the rope or balloon mode, or "".
  std::string WorldEndRefusal() const;
  /// A first pick that still waits (not deleted meanwhile), or null.
  static engine::Transform* Pending(const engine::Ref<engine::Transform>& pick);
  /// What a press on `h` (collider on `c`) acts on, to be shown, or null.
  engine::SceneObject* ActsOn(engine::SceneObject* h, engine::SceneObject* c) const;

  /// The feedback beside the gun on its object (optional), taken when the gun is created.
  engine::Ref<ToolGunFeedback> feedback_;
  int balloons_fitted_ = 0;  // each balloon takes the palette's next colour
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ToolGun::Mode, "None", "Weld", "Delete", "Duplicate", "Thruster", "HoverBall", "Dynamite",
                  "Axle", "Rope", "Balloon", "Paint")
