#pragma once
// A script for the runner: JSON Lines, each line one action at a frame (format in docs/CONTENT.md).
// Input, calls and copies happen at the start of their frame; dumps, screenshots and quitting at
// its end, after it has been drawn.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"

namespace engine {

class Script {
 public:
  /// Reads a script; false with log lines naming the file and line when any line is wrong.
  bool Load(const std::string& path);
  /// Parses script text (`file` names it in messages).
  bool Parse(const std::string& text, const std::string& file);

  /// Feeds this frame's input and runs its calls and copies.
  void RunFrameStart(long frame);
  /// Writes this frame's dumps and screenshots; true when a quit line asks to stop.
  bool RunFrameEnd(long frame, const std::function<bool(const std::string&)>& screenshot);

  /// A recorded session's settings (frame time, size, scene, control scheme) fill in the options
  /// the command line left open.
  void ApplySession(RunOptions& options) const;

  /// Actions that failed while running (a call to nothing, a missing template).
  int failures() const { return failures_; }
  long last_frame() const { return actions_.empty() ? -1 : actions_.rbegin()->first; }
  bool has_quit() const { return has_quit_; }

 private:
  struct Action {
    int line = 0;
    nlohmann::json json;
  };
  void Fail(const Action& a, const std::string& message);
  void RunCall(const Action& a);
  void RunClone(const Action& a);

  std::string file_;
  std::map<long, std::vector<Action>> actions_;
  int failures_ = 0;
  bool has_quit_ = false;
  nlohmann::json session_;
};

}  // namespace engine
