/*
 * Hands a click on a save to the registered main menu manager, or stores the choice and opens the
 * scene itself when none answers. The engine context keeps only the manager's object id, and each
 * call turns it into a reference afresh.
 */
#include "game/persistence/MainMenuLink.h"

#include "engine/app/SceneLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/host/Preferences.h"

namespace game {
namespace {
struct MainMenuLinkState : engine::ContextModule {
  engine::ObjectId manager;
};
MainMenuLinkState& S() { return engine::EngineContext::Current().Get<MainMenuLinkState>(); }
}  // namespace

engine::Ref<MainMenuManager> MainMenuLink::Instance() { return engine::Ref<MainMenuManager>::FromId(S().manager); }

void MainMenuLink::SetInstance(engine::ObjectId manager) { S().manager = manager; }

void MainMenuLink::LoadLevelFile(const std::string& namesave, const std::string& map) {
  if (LevelFileRole* menu = Instance().As<LevelFileRole>())
    menu->LoadLevelFile(namesave, map);
  else
    StoreAndOpen(namesave, map);
}

void MainMenuLink::StoreAndOpen(const std::string& namesave, const std::string& map) {
  engine::Preferences::SetString("Level", namesave);
  engine::SceneLoader::LoadScene(map);
}

}  // namespace game
