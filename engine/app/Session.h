#pragma once
// One run of the game as its options ask: the window (unless headless), the first scene, the
// script and the recording, then one frame per Tick. A desktop loop calls Tick until it returns
// false; the browser calls it from its main-loop callback. Nothing in it blocks but the desktop
// backend's frame pacing.
#include <memory>

#include "engine/app/CommandLine.h"
#include "engine/app/Runtime.h"
#include "engine/app/Script.h"
#include "engine/app/SessionRecorder.h"

namespace engine {

class Backend;

class Session final : public FrameHost {
 public:
  explicit Session(RunOptions options);
  ~Session() override;

  /// Opens what the run needs and loads the first scene; false (logged) when it cannot start,
  /// with the exit code in exit_code().
  bool Start();
  /// Runs one frame with its events and script lines, and paces it; false once the run is over.
  bool Tick();
  /// The end of the run: the last screenshot and the dump; returns the process exit code.
  int Finish();

  int exit_code() const { return exit_code_; }
  Backend* backend() const { return backend_.get(); }

  // FrameHost
  void FeedEvents() override;
  void Render() override;

 private:
  bool Screenshot(const std::string& path);

  RunOptions options_;
  Script script_;
  SessionRecorder recorder_;
  std::unique_ptr<Backend> backend_;
  long frames_ = -1;  // frames to run; -1 until the window closes or the script quits
  long frame_ = 0;
  double last_start_ = 0;
  int exit_code_ = 0;
  bool finished_ = false;
};

}  // namespace engine
