#include "game/scene/ScriptHelper.h"

#include "game/scene/ButtonEvent.h"
#include "game/scene/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScriptHelper)

void ScriptHelper::Reflect(engine::Reflector<ScriptHelper>& r) {
  r.Field("game_manager", &ScriptHelper::game_manager)
      .Field("gui_manager", &ScriptHelper::gui_manager)
      .Field("platform_manager", &ScriptHelper::platform_manager)
      .Field("button_event", &ScriptHelper::button_event);
}

}  // namespace game
