#pragma once
// Files replaced so that a failure or a crash at any moment leaves either the old file or the new
// one, never a mix: the new text goes to a temporary file in the same folder, which reaches the
// disk before it is renamed over the old file; the folder's entry is flushed afterwards.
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

  /// The temporary file that Replace writes for `path`.
  static std::string TemporaryPath(const std::string& path) { return path + ".tmp"; }

  /// TemporaryPath(path) written and flushed, then renamed over `path` (a file there is replaced
  /// in one step), then the folder flushed. False, with the reason in `error`, when a step fails;
  /// the temporary file is then removed and a file at `path` stays as it was.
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
