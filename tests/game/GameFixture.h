#pragma once
// A map scene in miniature: the managers' object with the registry, game manager, input manager,
// interface manager and numbered-button hub, ready for a test to add what it needs.
#include "engine/platform/Input.h"
#include "game/core/ButtonEvent.h"
#include "game/core/KeyButton.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"
#include "game/scene/GameManager.h"
#include "game/ui/GUIManager.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

class GameFixture : public SceneFixture {
 protected:
  /// Builds the managers under a control scheme; components wake at once.
  void BuildManagers(game::PlatformManager::Control control) {
    using namespace game;
    scene().settings["control"] = control == PlatformManager::Control::Pc ? "Pc" : "Mobile";
    engine::LifecycleBatch batch;
    managers = Make("Managers");
    registry = managers->Add<ScriptHelper>();
    gui = managers->Add<GUIManager>();
    input = managers->Add<PlatformManager>();
    game_manager = managers->Add<GameManager>();
    hub = managers->Add<ButtonEvent>();
    keys = managers->Add<KeyButton>();
    registry->game_manager = game_manager;
    registry->gui_manager = gui;
    registry->platform_manager = input;
    registry->button_event = hub;
  }
  /// Presses (or releases) a key for the next frame.
  static void Key(engine::KeyCode key, bool down) { engine::Input::FeedKey(key, down); }

  engine::SceneObject* managers = nullptr;
  game::ScriptHelper* registry = nullptr;
  game::GUIManager* gui = nullptr;
  game::PlatformManager* input = nullptr;
  game::GameManager* game_manager = nullptr;
  game::ButtonEvent* hub = nullptr;
  game::KeyButton* keys = nullptr;
};

}  // namespace testing_support
