#pragma once
// The numbered-button source: digit and keypad keys (keyboard scheme) and the on-screen number
// panel mark numbers held; every frame each held number is raised on the hub, in ascending order.
#include <array>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

class KeyButton : public engine::Component {
  ENGINE_COMPONENT(KeyButton)
 public:
  static void Reflect(engine::Reflector<KeyButton>& r);

  /// The on-screen numbered buttons of the panel.
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  /// The on-screen panel is shown.
  bool active = false;
  /// buttons_down[n] is true while number n is held.
  std::array<bool, 10> buttons_down{};

  void OnCreate() override;
  void OnFrame() override;

  /// Marks `num` held (numbers outside 0..9 are ignored).
  void ButtonDown(int num);
  /// Marks `num` released and raises the released event at once (numbers outside 0..9 are ignored).
  void ButtonUp(int num);
  /// Shows or hides the on-screen panel; hiding releases all ten numbers.
  void Click();
};

}  // namespace game
