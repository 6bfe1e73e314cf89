#pragma once
// The scene's registry: the one place every component finds the scene-wide managers. Its fields
// are set in the scene; components read them when they use a manager, through the accessors below.
#include "engine/scene/SceneObject.h"
#include "game/core/ButtonEvent.h"
#include "game/core/Managers.h"

namespace game {

class ScriptHelper : public engine::Component {
  ENGINE_COMPONENT(ScriptHelper)
 public:
  static void Reflect(engine::Reflector<ScriptHelper>& r);

  /// The registry of the running scene (null before one is created or once it is gone).
  static ScriptHelper* Instance();

  engine::Ref<GameManager> game_manager;
  engine::Ref<GUIManager> gui_manager;
  engine::Ref<PlatformManager> platform_manager;
  /// The gadget and player parameter panel.
  engine::Ref<Parameter> parameter;
  engine::Ref<ButtonEvent> button_event;
  /// The seat manager; each seat takes it from here once, before its first frame.
  engine::Ref<SitdownHelper> sitdown_helper;

  void OnCreate() override;

  // The running registry's managers, each null when there is no registry or the field is unset.
  static engine::Ref<GameManager> Game();
  static engine::Ref<PlatformManager> InputManager();
  static engine::Ref<Parameter> Panel();
  static engine::Ref<SitdownHelper> Seats();
  static ButtonEvent* Hub();
};

}  // namespace game
