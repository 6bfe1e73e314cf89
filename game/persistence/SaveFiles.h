#pragma once
// A save's files, handled as one: the save file "<stem>.xml" and, beside it, its picture
// "<stem>.png". Moves and copies never replace a file, and a file keeps its time (the date the
// saves list shows) wherever it goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace game {

class SaveFiles {
 public:
  /// What a save's picture file ends in.
  static constexpr std::string_view kPictureExtension = ".png";

  /// One save file of a folder.
  struct Listed {
    /// Its name inside the folder, ".xml" included.
    std::string file;
    /// When it was last written, in nanoseconds since 1970 (UTC).
    int64_t written = 0;
  };
  /// The regular files of `folder` whose names end in ".xml" (a file called just ".xml" too),
  /// newest first, files of the same time by name.
  static std::vector<Listed> List(const std::string& folder);
  /// When the file at `path` was last written, in nanoseconds since 1970 (UTC); -1 when there is
  /// no file.
  static int64_t WrittenAt(const std::string& path);
  /// Whether the file name `name` ends in ".xml" (with `any_case`, in ".XML" and the like too).
  static bool IsSaveFile(std::string_view name, bool any_case = false);
  /// The save's name of a save file: its name without the last ".xml".
  static std::string Stem(std::string_view file);
  /// The picture beside the save file `file` ("Rocket.xml" has "Rocket.png").
  static std::string PictureOf(std::string_view file);
  /// A save file name for the save called `stem` that neither a save nor a picture in `folder`
  /// has yet: "`stem`.xml", else "`stem` (2).xml", "`stem` (3).xml" ... (the stem shortened where
  /// the number would take it past the longest save name).
  static std::string FreeName(const std::string& folder, const std::string& stem);

  /// How one file is renamed: std::filesystem::rename, or a stand-in that fails (to try a failure).
  using Renamer = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                     std::error_code& ec)>;
  /// Moves the save `file` of `from_folder`, with its picture when it has one, into `to_folder` as
  /// `to_file` (the picture renamed to match); a move between file systems copies and removes.
  /// Never replaces a file: false, with the reason in `error` and the save where it was, when
  /// `to_file` exists or the move fails. A picture that cannot follow is logged and left.
  static bool Move(const std::string& from_folder, const std::string& file, const std::string& to_folder,
                   const std::string& to_file, std::string& error, const Renamer& rename = {});
  /// Copies the file `from` to `to`, which must not exist yet, with its time; false with the reason.
  static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
  /// Whether the two files hold the same bytes.
  static bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

  /// A time of List as the list shows it, in the local time zone: "12 May 2025, 14:03".
  static std::string DateText(int64_t written);
};

}  // namespace game
