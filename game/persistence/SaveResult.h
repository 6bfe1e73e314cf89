#pragma once
// What became of one save, in words the save dialog can show the player.
#include <string>

namespace game {

struct SaveResult {
  enum class Status {
    Saved,    ///< the file was written (and replaced an older one of that name)
    Refused,  ///< the name cannot name a save; nothing was written
    Failed    ///< the scene could not be written or the storage failed; an older file is untouched
  };
  Status status = Status::Failed;
  /// A short line for the player: what was saved, or why not.
  std::string notice;
  /// The file written, inside the save folder (Saved only).
  std::string file;

  bool ok() const { return status == Status::Saved; }
};

}  // namespace game
