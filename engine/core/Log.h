#pragma once
// The diagnostic log: levels, stderr and a log file, and the recent lines kept for the state dump.
#include <deque>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  /// Writes one line at a level; Error lines also count towards ErrorCount.
  static void Write(LogLevel level, std::string_view text);
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  /// Opens (appends to) a log file in addition to stderr; an empty path closes it.
  static bool OpenFile(const std::string& path);
  /// Whether the log file named last could not be opened or written (a full disk): the lines then
  /// go to stderr alone, and the failure was said there once.
  static bool FileFailed();
  /// Lines below this level are dropped (stderr and file); the ring keeps Info and above.
  static void SetMinimumLevel(LogLevel level);
  /// The newest lines, oldest first, as "[level] text".
  static std::deque<std::string> Recent();
  /// Forgets the recent lines (each run's dump starts with its own).
  static void ClearRecent();
  /// Error lines written since start-up or the last ResetErrorCount.
  static int ErrorCount();
  static void ResetErrorCount();
  /// Silences stderr (tests that provoke errors on purpose); the ring and the file still get lines.
  static void SetQuiet(bool quiet);

  static constexpr size_t kRingSize = 200;
};

/// Joins the stream forms of its arguments: Str("Size: ", 1.5f).
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
