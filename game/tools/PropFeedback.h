#pragma once
// How a prop shows what the hand tools do with it, as a rim light over its models
// (`Model::highlight`): aimed at by a tool that can act on it, picked as a weld's first prop,
// briefly outlined as a new group after a weld, and frozen. A prop group's root (or a ragdoll's,
// or a loose limb) gets this component when one of these starts and loses it when none is left;
// it writes the strongest look into every model of its subtree once all tools have had their
// frame. Aiming and picking hold for the frame they are asked for (the tools ask every frame);
// the outline fades on its own; the frozen look stays while the body is kinematic and not carried.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {
class Model;
}

namespace game {

class PropFeedback : public engine::Component {
  ENGINE_COMPONENT(PropFeedback)
 public:
  static void Reflect(engine::Reflector<PropFeedback>& r);

  // The looks: sRGB rim colour, strength in alpha. Chosen to read on wood and on metal.
  /// The gravity gun's aim: a warm glow.
  static constexpr glm::vec4 kGrabAim{1.f, 0.8f, 0.5f, 0.5f};
  /// The tool gun's aim: a mint glow; red where the press would delete.
  static constexpr glm::vec4 kToolAim{0.5f, 1.f, 0.72f, 0.5f};
  static constexpr glm::vec4 kDeleteAim{1.f, 0.32f, 0.26f, 0.6f};
  /// A weld's first prop, waiting for the second: amber, breathing.
  static constexpr glm::vec4 kPicked{1.f, 0.7f, 0.15f, 0.75f};
  /// A new group just welded: white, fading.
  static constexpr glm::vec4 kWelded{1.f, 1.f, 0.9f, 0.85f};
  /// A frozen prop: an icy edge that stays.
  static constexpr glm::vec4 kFrozen{0.4f, 0.85f, 1.f, 0.75f};
  /// Seconds the weld's outline takes to fade.
  static constexpr float kWeldSeconds = 0.8f;

  /// The component on `root`, added when it has none.
  static PropFeedback& On(engine::SceneObject& root);
  /// The component on `root`, or null.
  static PropFeedback* Find(const engine::SceneObject& root);
  /// Gives the frozen look to every free-standing prop and limb whose body is kinematic (a save
  /// rebuilds frozen props so); the map does this once, before its first frame.
  static void MarkFrozenProps();

  /// A tool aims at the prop this frame and could act on it, with this look.
  void Aim(const glm::vec4& look);
  /// The prop is a weld's pending first pick this frame.
  void Pick();
  /// Starts the outline of a group just welded.
  void Flash();
  /// Shows or ends the frozen look.
  void SetFrozen(bool on);

  // Read by the dump and tests: the looks as of the last frame.
  bool aimed() const { return aimed_; }
  bool picked() const { return picked_; }
  bool frozen() const { return frozen_; }
  /// Seconds left of the weld's outline.
  float flash() const { return flash_; }
  /// The rim light last written into the models.
  const glm::vec4& look() const { return look_; }

  void OnLateFrame() override;
  void OnDeactivate() override;

 private:
  glm::vec4 Compose() const;
  void Write(const glm::vec4& look);

  glm::vec4 aim_request_{0.f};
  bool aim_requested_ = false, pick_requested_ = false;
  bool aimed_ = false, picked_ = false, frozen_ = false;
  float flash_ = 0.f;
  float clock_ = 0.f;
  glm::vec4 look_{0.f};
  long gathered_at_ = -1000;
};

}  // namespace game
