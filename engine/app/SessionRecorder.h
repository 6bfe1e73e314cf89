#pragma once
// Writes a session's input as a runner script while it plays: a first line with the run's frame
// time, size, scene and control scheme, then every key, button, mouse, scroll, touch and text event
// at the frame it reached the game (script lines of a scripted run included). Played back headless,
// the script reaches the same state.
#include <fstream>
#include <string>

#include "engine/app/CommandLine.h"

namespace engine {

struct InputEvent;

class SessionRecorder {
 public:
  /// Opens `path` and starts recording; false (logged) when the file cannot be written.
  bool Open(const std::string& path, const RunOptions& options, const std::string& scene);
  /// Stops recording and closes the file.
  void Close();
  /// Events from now on belong to this frame.
  void BeginFrame(long frame) { frame_ = frame; }
  /// Writes what has been recorded so far (once a frame, so a crash keeps the session).
  void Flush();
  bool is_open() const { return out_.is_open(); }
  ~SessionRecorder() { Close(); }

 private:
  void Write(const InputEvent& e);
  std::ofstream out_;
  std::string path_;
  long frame_ = 0;
};

}  // namespace engine
