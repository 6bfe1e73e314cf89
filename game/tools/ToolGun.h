#pragma once
// The tool gun, the building tool. Each fire casts one aim ray against the layer "Object" and
// applies the current mode to what it hits: weld two groups into one rigid body, delete a group,
// a gadget or a whole ragdoll, copy a group, or fit a thruster, a hover ball or a stick of
// dynamite with the parameter panel's values. Welds and everything it creates go to the undo
// history.
//
// A weld group is a tree whose topmost object (the root) carries the group's only rigid body; its
// other tagged parts are direct children of the root and add their colliders to that body.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
class SoundSource;
struct RaycastHit;
}  // namespace engine

namespace game {

class BackManager;
class ToolTips;

class ToolGun : public engine::Component {
  ENGINE_COMPONENT(ToolGun)
 public:
  enum class Mode { None = 0, Weld = 1, Delete = 2, Duplicate = 3, Thruster = 4, HoverBall = 5, Dynamite = 6 };
  static void Reflect(engine::Reflector<ToolGun>& r);

  /// Length of the aim ray, metres.
  float distance = 60;
  /// The first object chosen for a weld, or none.
  engine::Ref<engine::Transform> currentWeld;
  /// The source of copies, or none.
  engine::Ref<engine::Transform> currentDuplicate;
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

  /// Sets the mode by its number (0..6; other numbers change nothing) and names it on the tooltip.
  void SetMode(int m);
  /// One tool action along the aim ray.
  void GetObject();
  /// Half the world height of the collider on `tr`'s object, or else of the first one beneath it; 0 with none.
  static float HeightObject(engine::Transform* tr);

 private:
  /// Step 7 of an action: the mode applied to the hit object `h`, a prop or a ragdoll's limb.
  void ApplyMode(engine::SceneObject* h, const engine::RaycastHit& hit);
  void WeldObjects(engine::Transform* first, engine::Transform* second);
  void Delete(engine::SceneObject* h);
  void DeleteRagdoll(engine::SceneObject* h);
  void Duplicate(engine::Transform* source, glm::vec3 position);
  void Thruster(engine::SceneObject* h, const engine::RaycastHit& hit);
  void HoverBall(engine::SceneObject* h, const engine::RaycastHit& hit);
  bool Dynamite(glm::vec3 position);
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
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ToolGun::Mode, "None", "Weld", "Delete", "Duplicate", "Thruster", "HoverBall", "Dynamite")
