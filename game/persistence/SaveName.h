#pragma once
// The names a save goes by: the name the player types into the save dialog, and the file name it
// has inside the save folder (the typed name and ".xml").
#include <string>
#include <string_view>

#include "engine/host/DurableFile.h"

namespace game {

class SaveName {
 public:
  /// The longest save name, in characters.
  static constexpr size_t kMaxCharacters = 100;
  /// The longest file name the file systems of every platform take, in bytes.
  static constexpr size_t kMaxFileBytes = 255;
  /// What a save file's name ends in.
  static constexpr std::string_view kExtension = ".xml";
  /// The longest save name in bytes of UTF-8: its file's temporary name must fit in kMaxFileBytes.
  static constexpr size_t kMaxNameBytes = kMaxFileBytes - kExtension.size() - engine::DurableFile::kTemporaryNameBytes;
  /// The characters some file systems refuse in a name, besides the path separators.
  static constexpr std::string_view kRefusedCharacters = "<>:\"|?*";

  /// Why `name` cannot name a save, as a short notice for the player; empty when it can. Refused,
  /// so that a save can be copied to any platform: names that are empty once trimmed, "." and
  /// "..", names with a path separator ('/' or '\\') or one of kRefusedCharacters, with control
  /// characters or that are not UTF-8 text, names some systems keep for devices ("CON", "NUL",
  /// "COM1" ... in any case, alone or before a point), and names longer than kMaxCharacters or
  /// kMaxNameBytes.
  static std::string Refusal(std::string_view name);
  /// The file of the save called `name`: the name as typed and ".xml".
  static std::string FileName(std::string_view name);
  /// Whether `file` names a file directly inside a folder: not empty, not "." or "..", and without
  /// a path separator or a NUL. Names from the preferences store and the saves list must be.
  static bool IsPlainFileName(std::string_view file);
  /// `name` fit for a log line: UTF-8, with control characters shown as '?'.
  static std::string Printable(std::string_view name);
  /// The longest start of `name` of at most `bytes` bytes and `characters` characters, cut between
  /// characters (a byte that is no UTF-8 counts as one).
  static std::string Shortened(std::string_view name, size_t bytes, size_t characters);
};

}  // namespace game
