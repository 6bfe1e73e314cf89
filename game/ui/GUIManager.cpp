#include "game/ui/GUIManager.h"

#include "engine/app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/player/PlatformManager.h"
#include "game/scene/GameManager.h"
#include "game/scene/ScriptHelper.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GUIManager)

void GUIManager::Reflect(Reflector<GUIManager>& r) {
  r.Field("controller_type", &GUIManager::controller_type)
      .Field("additional_gui", &GUIManager::additional_gui)
      .Field("play_gui", &GUIManager::play_gui)
      .Field("car_gui", &GUIManager::car_gui)
      .Field("toolsMenu", &GUIManager::toolsMenu)
      .Field("pauseMenu", &GUIManager::pauseMenu)
      .Field("buttonsToHide", &GUIManager::buttonsToHide)
      .Field("objectsToActive", &GUIManager::objectsToActive)
      .Field("keyboardInfo", &GUIManager::keyboardInfo)
      .Method("SetupKeyboard", &GUIManager::SetupKeyboard)
      .Method("ActiveToolMenu", &GUIManager::ActiveToolMenu)
      .Method("ToolMenu", &GUIManager::ToolMenu)
      .Method("Pause", &GUIManager::Pause)
      .Method("ChangeController", &GUIManager::ChangeController)
      .Method("SetFileName", &GUIManager::SetFileName)
      .Method("Exit", &GUIManager::Exit);
}

namespace {
GameManager* Game() {
  ScriptHelper* registry = ScriptHelper::Instance();
  return registry ? registry->game_manager.Get() : nullptr;
}
}  // namespace

bool GUIManager::IsPc() const {
  auto* input = game_object()->GetComponent<PlatformManager>();
  if (!input) {
    ScriptHelper* registry = ScriptHelper::Instance();
    input = registry ? registry->platform_manager.Get() : nullptr;
  }
  return input && input->control == PlatformManager::Control::Pc;
}

bool GUIManager::Paused() const {
  GameManager* gm = Game();
  return gm && gm->pause;
}

void GUIManager::Start() {
  if (IsPc()) SetupKeyboard();
}

void GUIManager::SetupKeyboard() {
  for (auto& image : buttonsToHide) {
    if (!image) continue;
    image->SetEnabled(false);
    image->raycastTarget = false;
    for (Transform* child : image->transform()->children()) child->game_object()->SetActive(false);
  }
  Show(objectsToActive, true);
  Show(keyboardInfo, true);
}

void GUIManager::Update() {
  if (!IsPc()) return;
  if (Input::GetKeyDown(KeyCode::Tab)) ActiveToolMenu(!ToolMenuShown());
  if (Input::GetKeyDown(KeyCode::Escape)) Pause();
}

void GUIManager::ActiveToolMenu(bool open) {
  if (IsPc() && open && !ToolMenuShown()) {
    bool blocked = (pauseMenu && pauseMenu->active_self()) || (car_gui && car_gui->active_self());
    if (blocked) return;
  }
  Show(toolsMenu, open);
  if (IsPc())
    if (GameManager* gm = Game()) gm->LockCursor(ToolMenuShown());
}

void GUIManager::ToolMenu() {
  if (GameManager* gm = Game()) gm->Pause(false);
  Show(toolsMenu, Paused());
  Show(play_gui, !Paused());
}

void GUIManager::Pause() {
  ActiveToolMenu(false);
  if (GameManager* gm = Game()) gm->Pause(true);
  const bool paused = Paused();
  Show(pauseMenu, paused);
  Show(additional_gui, !paused);
  if (controller_type == Controller_Type::Car)
    Show(car_gui, !paused);
  else
    Show(play_gui, !paused);
}

void GUIManager::ChangeController(Controller_Type type) {
  controller_type = type;
  if (type == Controller_Type::Car) {
    ActiveToolMenu(false);
    Show(play_gui, false);
    Show(car_gui, true);
  } else {
    Show(car_gui, false);
    Show(play_gui, true);
  }
}

void GUIManager::Exit() {
  Time::SetTimeScale(1);
  SceneManager::LoadScene(1);
  Log::Info("Relakma.Instance Null");
}

}  // namespace game
