/*
 * Passes a save's file name across a scene change through the preferences store, writing it before
 * the load is requested.
 */
#include "game/core/LevelChoice.h"

#include "engine/app/SceneLoader.h"
#include "engine/host/Preferences.h"

namespace game {

void LevelChoice::Open(const std::string& save_file, const std::string& map) {
  engine::Preferences::SetString(kKey, save_file);
  engine::SceneLoader::LoadScene(map);
}

std::string LevelChoice::Stored() { return engine::Preferences::GetString(kKey, ""); }

}  // namespace game
