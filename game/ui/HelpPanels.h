#pragma once
// The keyboard scheme's help panels (the keys and the tool in hand) shrink to one line, "H: help",
// after the first minute of play or once the player has used what they describe (walked, looked,
// jumped, fired and changed the tool), whichever comes first; H shows them again and hides them
// again. With the setting "Show help" off they start shrunk. On touch screens there is nothing to
// do: the panels are the keyboard's.
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

class HelpPanels : public engine::Component {
  ENGINE_COMPONENT(HelpPanels)
 public:
  static void Reflect(engine::Reflector<HelpPanels>& r);

  /// The panels that shrink (each fades as a whole; the tool manager still chooses which tool's
  /// panel is there).
  std::vector<engine::Ref<engine::SceneObject>> panels;
  /// The one line shown instead.
  engine::Ref<engine::SceneObject> line;
  /// Seconds of play after which the panels shrink on their own.
  float first_minute = 60.f;
  /// Seconds a panel takes to fade in or out.
  float fade = 0.25f;

  /// Whether the panels are shown (not shrunk to the line).
  bool shown() const { return shown_; }
  /// Shows or shrinks them (H, and the setting "Show help").
  void SetShown(bool shown);
  /// H: the other of the two.
  void Toggle() { SetShown(!shown_); }

  void OnStart() override;
  void OnFrame() override;

 private:
  /// Notes what the player did this frame; true once everything the panels describe was used.
  bool AllUsed();
  void Apply(float dt);

  bool shown_ = true;
  /// The panels shrank on their own once, or the player chose: they no longer shrink by themselves.
  bool settled_ = false;
  float played_ = 0.f;
  bool walked_ = false, looked_ = false, jumped_ = false, fired_ = false, switched_ = false;
};

}  // namespace game
