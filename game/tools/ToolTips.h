#pragma once
// The tooltip panel of the tool gun: visible while the gun is in hand, naming its mode as the tool
// menu names it ("Hover ball"), and in the mode "None" saying how to choose one.
#include "engine/scene/SceneObject.h"
#include "game/tools/ToolGun.h"

namespace engine {
class Text;
}

namespace game {

class ToolTips : public engine::Component {
  ENGINE_COMPONENT(ToolTips)
 public:
  static void Reflect(engine::Reflector<ToolTips>& r);

  /// The hint in the mode "None" under the keyboard scheme, and on touch screens.
  static constexpr const char* kChoosePc = "Tab: choose a mode";
  static constexpr const char* kChooseTouch = "Tools: choose a mode";

  /// The panel.
  engine::Ref<engine::SceneObject> panel;
  /// The text naming the mode.
  engine::Ref<engine::Text> main_name;
  /// A line under the panel shown in the mode "None": how to choose a mode (may be unset).
  engine::Ref<engine::Text> hint;

  /// Shows the mode's name in words ("Weld", "Hover ball", ...), and the hint in "None".
  void SetMode(ToolGun::Mode mode);
  /// Shows or hides the panel, changing its active state only when it differs.
  void SetActive(bool active);
};

}  // namespace game
