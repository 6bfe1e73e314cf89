#pragma once
// Where the map's saves land in a test, by the platform the tests run on: the data folder's
// "Assets/SavePc/" on the desktop, its "Saves/" in the browser build.
#include <filesystem>
#include <string>

#include "engine/host/Host.h"
#include "game/persistence/SaveFolder.h"

namespace testing_support {

inline bool SavesInDataFolder() {
  return engine::Host::Platform() == engine::Platform::Browser;
}

/// The save folder as the game names it, ending in "/".
inline std::string SaveFolderText() {
  return engine::Host::DataFolder() + (SavesInDataFolder() ? "/Saves/" : std::string("/") + game::SaveFolder::kDesktop);
}

/// The save folder as an absolute path, for a test with its persistent data in `data_folder`.
inline std::filesystem::path SaveFolderIn(const std::filesystem::path& data_folder = engine::Host::DataFolder()) {
  return SavesInDataFolder() ? data_folder / "Saves" : data_folder / "Assets" / "SavePc";
}

}  // namespace testing_support
