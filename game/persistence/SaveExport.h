#pragma once
// A save handed out of the game, to keep or to share: the browser downloads the save file; the
// desktop copies it, with its picture, into the player's downloads or documents folder
// (Host::ExportFolder), under names no file there has yet.
#include <string>

namespace game {

class SaveExport {
 public:
  struct Outcome {
    bool ok = false;
    /// A line for the player: where the save went, or why it did not.
    std::string notice;
    /// Where the save file went (the desktop), or the download's name (the browser).
    std::string path;
  };
  /// Exports the save `file` (a file name, extension included) of the save folder `folder`.
  static Outcome Export(const std::string& folder, const std::string& file);
  /// Exports into `to_folder`, as the desktop does into the player's folder.
  static Outcome ExportInto(const std::string& folder, const std::string& file, const std::string& to_folder);
};

}  // namespace game
