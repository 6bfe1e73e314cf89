#pragma once
// How the main menu tells a map what to load: the preferences key "Level" holds the file name of
// a save in the save folder (extension included), or the empty string for an empty map. The main
// menu's map buttons and the saves list's entries write it and open the map; the map's loader
// reads it when the map is created.
#include <string>

namespace game {

class LevelChoice {
 public:
  /// The preferences key.
  static constexpr const char* kKey = "Level";

  /// Stores `save_file` ("" for an empty map) under "Level", then asks for the scene `map`, which
  /// opens after this frame.
  static void Open(const std::string& save_file, const std::string& map);
  /// The stored choice; empty when none is stored.
  static std::string Stored();
};

}  // namespace game
