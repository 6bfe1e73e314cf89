#pragma once
// The recent log read back: tests ask whether a line was written, exactly or in part.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace testing_support {

/// How many of the recent log lines are exactly `line` (level included: "[info] Файла нет").
inline int LogLines(const std::string& line) {
  const auto lines = engine::Log::Recent();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

/// How many of the recent log lines contain `text`; with a `level` ("info", "warning", "error"),
/// only lines of that level.
inline int LogMentions(const std::string& text, const std::string& level = "") {
  const auto lines = engine::Log::Recent();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return (level.empty() || l.rfind("[" + level + "]", 0) == 0) && l.find(text) != std::string::npos;
  }));
}

}  // namespace testing_support
