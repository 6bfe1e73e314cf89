#pragma once
// The scene's registry: the one place every component finds the scene-wide managers.
#include "engine/scene/GameObject.h"
#include "game/scene/Managers.h"

namespace game {

class GameManager;
class ButtonEvent;

class ScriptHelper : public engine::Component {
  ENGINE_COMPONENT(ScriptHelper)
 public:
  static void Reflect(engine::Reflector<ScriptHelper>& r);

  /// The registry of the running scene (null before one is created or once it is gone).
  static ScriptHelper* Instance() { return instance_.Get(); }

  engine::Ref<GameManager> game_manager;
  engine::Ref<GUIManager> gui_manager;
  engine::Ref<PlatformManager> platform_manager;
  engine::Ref<ButtonEvent> button_event;

  void Awake() override { instance_ = this; }

 private:
  static inline engine::Ref<ScriptHelper> instance_;
};

}  // namespace game
