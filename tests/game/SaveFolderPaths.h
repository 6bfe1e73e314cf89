#pragma once
// Where the map's saves land in a test, by the platform the tests run on: the desktop folder under
// the test's working folder, or the persistent data folder's "Saves" in the browser build.
#include <filesystem>
#include <string>

#include "engine/host/Host.h"
#include "game/persistence/SaveFolder.h"

namespace testing_support {

inline bool SavesInDataFolder() {
  return engine::Host::Platform() == engine::Platform::Browser;
}

/// The save folder as the game names it ("Assets/SavePc/" on the desktop), ending in "/".
inline std::string SaveFolderText() {
  return SavesInDataFolder() ? engine::Host::DataFolder() + "/Saves/" : game::SaveFolder::kDesktop;
}

/// The save folder as an absolute path, for a test working in `working_folder` with its persistent
/// data in `data_folder`.
inline std::filesystem::path SaveFolderIn(
    const std::filesystem::path& working_folder,
    const std::filesystem::path& data_folder = engine::Host::DataFolder()) {
  return SavesInDataFolder() ? data_folder / "Saves" : working_folder / "Assets" / "SavePc";
}

}  // namespace testing_support
