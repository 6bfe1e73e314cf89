/*
 * Each of the two entry points raises its own flag and then makes the shared load attempt, so
 * neither needs to know whether the other has run.
 */
#include "game/startup/StartScene.h"

#include "engine/app/SceneLoader.h"
#include "game/core/PlayerSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(StartScene)

void StartScene::Reflect(Reflector<StartScene>& r) {
  r.Field("loadedPreview", &StartScene::loadedPreview)
      .Field("sdkInitCompleted", &StartScene::sdkInitCompleted)
      .Method("LoadMenu", &StartScene::LoadMenu)
      .Method("SuccessSdkInit", &StartScene::SuccessSdkInit)
      .Method("LoadScene", &StartScene::LoadScene);
}

void StartScene::OnCreate() { PlayerSettings::ApplySound(); }

void StartScene::LoadMenu() {
  loadedPreview = true;
  LoadScene();
}

void StartScene::SuccessSdkInit() {
  sdkInitCompleted = true;
  LoadScene();
}

void StartScene::LoadScene() {
  // A refused attempt is not queued; whoever raises a flag must call this afterwards.
  if (loadedPreview && sdkInitCompleted) SceneLoader::LoadScene("Menu");
}

}  // namespace game
