/*
 * Publishes the scene's manager references through static accessors. OnCreate registers the
 * instance; each accessor then looks it up again and reads one field through a member pointer, so
 * a missing registry yields a null handle instead of a crash.
 */
#include "game/core/ScriptHelper.h"

#include "game/core/ClassInstance.h"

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

ScriptHelper* ScriptHelper::Instance() { return ClassInstance<ScriptHelper>::Get(); }

// The accessors can find this registry only once this has run.
void ScriptHelper::OnCreate() { ClassInstance<ScriptHelper>::Set(this); }

namespace {
/// The field `member` of the running registry, or a null handle.
template <class T>
engine::Ref<T> Field(engine::Ref<T> ScriptHelper::*member) {
  ScriptHelper* registry = ScriptHelper::Instance();
  return registry ? registry->*member : engine::Ref<T>();
}
}  // namespace

engine::Ref<GameManager> ScriptHelper::Game() { return Field(&ScriptHelper::game_manager); }
engine::Ref<PlatformManager> ScriptHelper::InputManager() { return Field(&ScriptHelper::platform_manager); }
engine::Ref<Parameter> ScriptHelper::Panel() { return Field(&ScriptHelper::parameter); }
engine::Ref<SitdownHelper> ScriptHelper::Seats() { return Field(&ScriptHelper::sitdown_helper); }
// Resolves the handle here, unlike its neighbours, so callers get a raw pointer that they must
// test for null at each use.
ButtonEvent* ScriptHelper::Hub() { return Field(&ScriptHelper::button_event).Get(); }

}  // namespace game
