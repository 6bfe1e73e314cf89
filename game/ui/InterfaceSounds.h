#pragma once
// The interface's own sounds for the controls under this object (a menu, the tool menu, the pause
// menu): a short click when a control (button, toggle, slider, text field) is pressed, by the
// mouse or a finger, and a faint tick when the free mouse comes over another one. Heard the same
// everywhere, at the master volume. The map's on-screen play buttons carry none: what they do
// answers with its own sound.
#include "engine/scene/SceneObject.h"

namespace engine {
class Control;
}  // namespace engine

namespace game {

class InterfaceSounds : public engine::Component {
  ENGINE_COMPONENT(InterfaceSounds)
 public:
  static void Reflect(engine::Reflector<InterfaceSounds>& r);

  float click_volume = 0.5f;
  float hover_volume = 0.3f;

  void OnFrame() override;

 private:
  /// The interactable control under a screen point, among this object's descendants, or null.
  engine::Control* ControlAt(glm::vec2 screen) const;
  engine::Ref<engine::Control> hovered_;
};

}  // namespace game
