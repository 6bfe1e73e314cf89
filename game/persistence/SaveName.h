#pragma once
// The names a save goes by: the name the player types into the save dialog, and the file name it
// has inside the save folder (the typed name and ".xml").
#include <string>
#include <string_view>

namespace game {

class SaveName {
 public:
  /// The longest save name, in characters.
  static constexpr size_t kMaxCharacters = 100;
  /// The longest file name the file systems of every platform take, in bytes.
  static constexpr size_t kMaxFileBytes = 255;
  /// What a save file's name ends in.
  static constexpr std::string_view kExtension = ".xml";

  /// Why `name` cannot name a save, as a short notice for the player; empty when it can. Refused:
  /// names that are empty once trimmed, "." and "..", names with a path separator ('/' or '\'),
  /// with control characters or that are not UTF-8 text, and names longer than kMaxCharacters
  /// (or whose file name would not fit in kMaxFileBytes).
  static std::string Refusal(std::string_view name);
  /// The file of the save called `name`: the name as typed and ".xml".
  static std::string FileName(std::string_view name);
  /// Whether `file` names a file directly inside a folder: not empty, not "." or "..", and without
  /// a path separator or a NUL. Names from the preferences store and the saves list must be.
  static bool IsPlainFileName(std::string_view file);
  /// `name` fit for a log line: UTF-8, with control characters shown as '?'.
  static std::string Printable(std::string_view name);
};

}  // namespace game
