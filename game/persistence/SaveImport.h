#pragma once
// Saves taken in from elsewhere: files the player handed over (dropped onto the window or the
// page, chosen in the page's file picker) and files placed in the save folder's "Import" folder.
// Each comes in under a safe name no save has yet, and the list then treats it as any other: a
// damaged or hostile file is listed as damaged and opens nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PlayerFiles.h"

namespace game {

class SaveImport {
 public:
  /// The name of an imported save whose file's name gives none.
  static constexpr const char* kFallbackName = "Imported save";

  /// What became of one file.
  struct Outcome {
    enum class Status {
      Imported,  ///< in the save folder as `file`
      NotASave,  ///< its name does not end in ".xml": left alone
      TooLarge,  ///< larger than a save may be (SaveDocument::kMaxFileBytes): left alone
      Failed     ///< it could not be read or written
    };
    Status status = Status::Failed;
    /// The file's own name, fit to show.
    std::string name;
    /// The save file it became in the save folder (Imported only).
    std::string file;
    /// Whether the imported save cannot be opened (damaged, or beyond the save limits).
    bool damaged = false;
    /// Why it failed, for the log (Failed only).
    std::string error;
  };

  /// A save name made from the name of a file from elsewhere: the name without its folder and
  /// without ".xml" (in any case), invalid UTF-8 and every character a save name refuses (path
  /// separators, `< > : " | ? *`, control characters) replaced by "_", blanks trimmed, a device
  /// name followed by "_", and cut to leave room for a number (SaveFiles::FreeName);
  /// kFallbackName when nothing is left. SaveName::Refusal accepts every result.
  static std::string SafeName(std::string_view file_name);

  /// Takes the file at `path`, called `name` where it came from, into the save folder `folder`
  /// as a save of a safe, free name, with the picture at `picture` (a path; empty for none)
  /// beside it: moved when `move`, else copied; it then has the time of its import. A file whose
  /// name does not end in ".xml" or that is larger than a save may be is left where it is.
  static Outcome File(const std::string& folder, const std::string& path, const std::string& name,
                      const std::string& picture, bool move);
  /// The save files waiting in the Import folder of `folder` (made here, so that the player finds
  /// it), moved in with their pictures. What is not a save stays there.
  static std::vector<Outcome> FromImportFolder(const std::string& folder);
  /// The files the player handed over, taken in: each save file with the picture of its name
  /// handed beside it; a picture with its save is no file of its own. Copies made for the game
  /// are removed afterwards.
  static std::vector<Outcome> Handed(const std::string& folder, const std::vector<engine::HandedFile>& files);
  /// What the outcomes say to the player ("Imported "Fort" (damaged: it can only be deleted).");
  /// empty for none.
  static std::string Notice(const std::vector<Outcome>& outcomes);
};

}  // namespace game
