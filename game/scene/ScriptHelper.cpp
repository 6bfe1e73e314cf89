/*
 * Resolves the scene-wide managers through one registry, which Awake records in a static
 * reference. The static getters look that registry up anew on each call, so callers need no
 * reference to it but must be ready for an empty result.
 */
#include "game/scene/ScriptHelper.h"

#include "game/scene/ButtonEvent.h"
#include "game/scene/GameManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ScriptHelper)

void ScriptHelper::Reflect(engine::Reflector<ScriptHelper>& r) {
  r.Field("game_manager", &ScriptHelper::game_manager)
      .Field("gui_manager", &ScriptHelper::gui_manager)
      .Field("platform_manager", &ScriptHelper::platform_manager)
      .Field("parameter", &ScriptHelper::parameter)
      .Field("button_event", &ScriptHelper::button_event)
      .Field("sitdown_helper", &ScriptHelper::sitdown_helper);
}

GameManager* ScriptHelper::Game() {
  ScriptHelper* registry = Instance();
  return registry ? registry->game_manager.Get() : nullptr;
}

engine::Ref<PlatformManager> ScriptHelper::InputManager() {
  // Hands out the reference rather than a raw pointer, so a caller that keeps it can test it again
  // later.
  ScriptHelper* registry = Instance();
  return registry ? registry->platform_manager : engine::Ref<PlatformManager>();
}

ButtonEvent* ScriptHelper::Hub() {
  ScriptHelper* registry = Instance();
  return registry ? registry->button_event.Get() : nullptr;
}

bool ScriptHelper::IsPc() { return IsPcScheme(InputManager()); }

}  // namespace game
