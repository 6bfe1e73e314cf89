#pragma once
// The scene's registry: the one place every component finds the scene-wide managers.
#include "engine/scene/SceneObject.h"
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
  /// The gadget and player parameter panel.
  engine::Ref<Parameter> parameter;
  engine::Ref<ButtonEvent> button_event;
  /// The seat manager; each seat takes it from here once, before its first frame.
  engine::Ref<SitdownHelper> sitdown_helper;

  void OnCreate() override { instance_ = this; }

  // The running registry's managers, each null when there is no registry or the field is unset.
  static GameManager* Game();
  static engine::Ref<PlatformManager> InputManager();
  static ButtonEvent* Hub();
  /// Whether the running scene uses the keyboard-and-mouse scheme (false without an input manager).
  static bool IsPc();

 private:
  static inline engine::Ref<ScriptHelper> instance_;
};

}  // namespace game
