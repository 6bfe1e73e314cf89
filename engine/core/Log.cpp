/*
 * Turns messages at or above the minimum level into one line each and sends it to stderr, an
 * optional file and a ring of recent lines. All of this shares one LogState, which the other Log
 * functions read or change directly.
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
  LogLevel minimum = LogLevel::Info;
  int errors = 0;
  bool quiet = false;
};

// Created on first use, so logging works even from the constructors of other static objects.
LogState& State() {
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
  if (level == LogLevel::Error) ++s.errors;
  if (level < s.minimum) return;
  std::string line = std::string("[") + LevelName(level) + "] " + ValidUtf8(text);
  if (!s.quiet) std::fprintf(stderr, "%s\n", line.c_str());
  // Flushed line by line, so the file is current even if the program stops abruptly.
  if (s.file.is_open()) s.file << line << '\n' << std::flush;
  s.ring.push_back(std::move(line));
  while (s.ring.size() > kRingSize) s.ring.pop_front();
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::app);
  if (!s.file) {
    // No file is open at this point, so the warning can reach only stderr and the ring.
    Write(LogLevel::Warning, "cannot open log file " + path);
    return false;
  }
  return true;
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
// Returns a copy, so later writes do not disturb a caller going through it.
std::deque<std::string> Log::Recent() { return State().ring; }
int Log::ErrorCount() { return State().errors; }
void Log::ResetErrorCount() { State().errors = 0; }
void Log::ClearRecent() { State().ring.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace engine
