#include "game/scene/GameManager.h"

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "game/scene/ScriptHelper.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GameManager)

void GameManager::Reflect(Reflector<GameManager>& r) {
  r.Field("playerController", &GameManager::playerController)
      .Field("pause", &GameManager::pause)
      .Method("Pause", &GameManager::Pause)
      .Method("LockCursor", &GameManager::LockCursor)
      .Method("RotateCamera", &GameManager::RotateCamera);
}

namespace {
bool IsPc() {
  ScriptHelper* registry = ScriptHelper::Instance();
  return registry && IsPcScheme(registry->platform_manager);
}
}  // namespace

void GameManager::Start() {
  if (PlayerViewRole* player = playerController.As<PlayerViewRole>()) player_camera_ = player->camera;
  if (IsPc()) {
    Input::SetCursorLocked(true);
    Input::SetCursorVisible(false);
  }
}

void GameManager::Pause(bool pause_time) {
  bool was_paused = pause;
  pause = !pause;
  if (was_paused)
    Time::SetTimeScale(1);
  else if (pause_time)
    Time::SetTimeScale(0);
  if (PlayerViewRole* player = playerController.As<PlayerViewRole>()) player->rotate = !pause;
  if (IsPc()) LockCursor(pause);
}

void GameManager::LockCursor(bool value) {
  Input::SetCursorLocked(!value);
  Input::SetCursorVisible(value);
}

void GameManager::RotateCamera(bool rotate) {
  if (PlayerViewRole* player = playerController.As<PlayerViewRole>()) player->rotate = rotate;
}

}  // namespace game
