#pragma once
// What the tool gun shows and sounds like, beside the gun (ToolGun) on its object. While the gun is
// in hand, the prop a press would act on glows (red where it would be deleted), a weld's first pick,
// a copy's source and an axle's or a rope's first end keep an amber glow until they are used, and a
// gadget under the crosshair shows the numbers it answers to (and a thruster an arrow the way it
// pushes). The gun tells it what a press did: a weld sparks at the joint with a sound and outlines
// the new group, a placed gadget or copy and a deletion have their sounds, and a refused press a
// dull sound and a notice of why.
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class ToolGun;

class ToolGunFeedback : public engine::Component {
  ENGINE_COMPONENT(ToolGunFeedback)
 public:
  static void Reflect(engine::Reflector<ToolGunFeedback>& r);

  /// The notice after a weld's first pick.
  static constexpr const char* kPickSecond = "Pick the second prop";
  /// The notice after a copy's source is chosen.
  static constexpr const char* kPlaceCopy = "Aim where the copy goes";

  /// The gun (taken from the same object when unset).
  engine::Ref<ToolGun> gun;
  /// The line under the crosshair naming an aimed gadget and its numbers, and the panel behind it
  /// that shows only then (either may be unset).
  engine::Ref<engine::Text> aim_info;
  engine::Ref<engine::SceneObject> aim_panel;
  /// An arrow shown along an aimed thruster, the way it pushes (may be unset); kept apart from the
  /// player's view in the world.
  engine::Ref<engine::SceneObject> arrow;
  /// The effect templates of a weld and of a deletion.
  std::string sparks = "fx/Sparks";
  std::string dust = "fx/DustPuff";

  /// What the aim info says now ("" when nothing is shown).
  std::string aim_text() const;

  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

  // What a press did.
  void Picked();
  void SourceChosen();
  /// `group` is the new group's root, `point` where the second prop was hit.
  void Welded(engine::SceneObject& group, glm::vec3 point);
  /// A gadget, dynamite or copy was placed (`copied_from` the copy's source, when it is one).
  void Placed(engine::SceneObject& placed, const engine::SceneObject* copied_from = nullptr);
  void Placed(engine::SceneObject& placed, const engine::SceneObject& copied_from) { Placed(placed, &copied_from); }
  /// `what` is about to go; `point` where the press hit it.
  void Deleted(const engine::SceneObject& what, glm::vec3 point);
  void Refused(const std::string& why);

  /// What a gadget answers to, in words ("Thruster: push 1, pull 2"), or "" for anything else.
  static std::string GadgetInfo(const engine::SceneObject& gadget);

 private:
  void ShowGadget(engine::SceneObject* gadget);
  void Effect(const std::string& name, glm::vec3 point);
};

}  // namespace game
