#pragma once
// The state dump of the automation runner: the frame, time, scene and every object with its
// transform and the reflected fields of its components, plus the recent log lines.
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class StateDump {
 public:
  static nlohmann::json Capture();
  /// Writes Capture() to a file; false with a log line when it cannot.
  static bool WriteFile(const std::string& path);
};

}  // namespace engine
