#pragma once
// The tooltip panel of the tool gun: visible while the gun is in hand, naming its mode or the
// step a two-press mode waits for.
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

  /// The panel.
  engine::Ref<engine::SceneObject> panel;
  /// The text naming the mode.
  engine::Ref<engine::Text> main_name;

  /// Shows the mode's name as the enumeration spells it ("Weld", "HoverBall", ...).
  void SetMode(ToolGun::Mode mode);
  /// Shows what the gun just did or why it did nothing ("Axle: now the prop it turns on") in place of
  /// the mode's name, until the mode is set again.
  void Say(const std::string& text);
  /// Shows or hides the panel, changing its active state only when it differs.
  void SetActive(bool active);
};

}  // namespace game
