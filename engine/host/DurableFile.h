#pragma once
// Files replaced so that a failure or a crash at any moment leaves either the old file or the new
// one, never a mix: the new text goes to a temporary file of its own in the same folder (a new
// name each time, made without following a link, so two writers never share one and nothing
// planted there is written through), which reaches the disk before it is renamed over the old
// file; the folder's entry is flushed afterwards.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
 public:
  struct ReplaceOptions {
    /// Whether the file and the folder's entry are flushed to the disk (off only to measure the
    /// rest alone).
    bool flush = true;
    /// Called once the temporary file is complete, before the rename, with its path; returning
    /// false stops the replacement there (to try the failure path).
    std::function<bool(const std::string& temporary)> before_rename;
  };
  /// Why a replacement failed: a line for the log, and the system's error number (0 when the
  /// failure was not the system's, as a stop by `before_rename`).
  struct Failure {
    std::string message;
    int error_number = 0;
  };

  /// What a temporary file's name adds to the name of the file it replaces: a point, eight
  /// letters and digits, ".tmp".
  static constexpr size_t kTemporaryNameBytes = 13;
  /// The fixed temporary name that earlier builds wrote (`path` and ".tmp"); only ever removed.
  static std::string OldTemporaryPath(const std::string& path) { return path + ".tmp"; }
  /// Whether `name` (a file name, no folder) is the name of a temporary file of Replace, new or
  /// old; `target` then holds the name of the file it was to replace.
  static bool IsTemporaryName(std::string_view name, std::string& target);
  /// Removes the temporary files that replacements in `folder` left behind when they were stopped
  /// (a crash, a kill, a full disk) and whose target `of` accepts: the old fixed names at once, the
  /// others once they are older than a minute (a replacement going on in another process keeps
  /// its own). Links are removed, never followed. Returns how many went.
  static int RemoveStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view)>& of);

  /// `text` written to a new temporary file beside `path` and flushed, then renamed over `path` (a
  /// file there is replaced in one step), then the folder flushed. False, with the reason in
  /// `failure`, when a step fails; the temporary file is then removed and a file at `path` stays
  /// as it was.
  static bool Replace(const std::string& path, std::string_view text, Failure& failure, const ReplaceOptions& options);
  static bool Replace(const std::string& path, std::string_view text, std::string& error,
                      const ReplaceOptions& options);
  static bool Replace(const std::string& path, std::string_view text, std::string& error);
  /// Writes `text` to `path` (a new file, or one truncated first); with `flush` the data reaches the
  /// disk before the file is closed. False, with the reason in `error`.
  static bool Write(const std::string& path, std::string_view text, bool flush, std::string& error);
  /// Flushes a file written before, and the folder holding it, to the disk.
  static bool Flush(const std::string& path, std::string& error);
};

}  // namespace engine
