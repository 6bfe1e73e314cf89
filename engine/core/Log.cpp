/*
 * Formats each line once and sends it to stderr, the log file and a bounded ring of recent lines,
 * all held in one shared state. A log file that fails is given up while the other two carry on,
 * and the failure stays readable until the next OpenFile.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct LogState {
  std::deque<std::string> ring;
  std::ofstream file;
  std::string file_path;
  bool file_failed = false;
  LogLevel minimum = LogLevel::Info;
  int errors = 0;
  bool quiet = false;
};

LogState& State() {
  // Built on first use, so logging also works during the start-up of other static objects.
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  // Counted before the level filter, so errors count even when the line is dropped.
  if (level == LogLevel::Error) ++s.errors;
  if (level < s.minimum) return;
  std::string line = std::string("[") + LevelName(level) + "] " + ValidUtf8(text);
  if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
  if (s.file.is_open()) {
    s.file << line << '\n' << std::flush;
    // Tested after the flush, since a buffered write shows its failure only then.
    if (!s.file) {
      // A full disk or /dev/full: said once, on stderr, and the log goes on there alone.
      s.file.close();
      s.file_failed = true;
      ++s.errors;
      std::fprintf(stderr, "[error] cannot write the log file %s; the log goes on only here\n", s.file_path.c_str());
    }
  }
  // Comes last because the move empties the line.
  s.ring.push_back(std::move(line));
  while (s.ring.size() > kRingSize) s.ring.pop_front();
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.file_failed = false;
  s.file_path = path;
  if (path.empty()) return true;
  // A successful open also clears the error state left by an earlier failed write.
  s.file.open(path, std::ios::app);
  if (!s.file) {
    s.file_failed = true;
    // No file is open at this point, so the message reaches only stderr and the ring.
    Write(LogLevel::Error, "cannot open the log file " + path);
    return false;
  }
  return true;
}

bool Log::FileFailed() { return State().file_failed; }

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
std::deque<std::string> Log::Recent() { return State().ring; }
int Log::ErrorCount() { return State().errors; }
void Log::ResetErrorCount() { State().errors = 0; }
void Log::ClearRecent() { State().ring.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace engine
