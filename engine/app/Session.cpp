/*
 * Carries one run from its options to its exit code. Start prepares the log, script, window and
 * first scene and settles how many frames to run. Tick then hands one frame at a time to
 * Runtime::Frame with the session itself as host, so script input comes in through FeedEvents and
 * drawing goes out through Render. Finish writes the closing screenshot and dump and folds
 * failures into the exit code. Without a backend the clock reads 0 and nothing is drawn.
 */
#include "engine/app/Session.h"

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/StateDump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

Session::Session(RunOptions options) : options_(std::move(options)) {}

Session::~Session() {
  recorder_.Close();
  EngineContext::Current().Reset();  // the scene unloads while the window and its GL context live
  backend_.reset();
  if (options_.headless) AudioDevice::SetDisabled(false);  // in-process runs leave sound as they found it
}

bool Session::Start() {
  // The code is set ahead of each stage, so an early return leaves the matching one: 2 for a log
  // file or script that cannot be used, 1 for settings, window, scene or recording, 0 once
  // everything is ready.
  exit_code_ = 2;
  if (!Log::OpenFile(options_.log)) return false;  // an empty name closes an earlier run's file
  if (!options_.script.empty()) {
    if (!script_.Load(options_.script)) return false;
    // Has to come before the size, scene and control scheme are read below, or a recorded session
    // would play with the defaults.
    script_.ApplySession(options_);
  }

  exit_code_ = 1;
  if (options_.headless) AudioDevice::SetDisabled(true);
  if (!options_.data_dir.empty()) Host::SetDataFolder(options_.data_dir);
  if (!options_.content.empty()) Host::SetContentFolder(options_.content);
  Screen::SetSize(options_.width, options_.height);
  Input::SetMouseAsTouch(options_.mouse_as_touch);
  if (!ContentLoader::LoadBuildSettings()) return false;

  if (!options_.headless) {
    backend_ = CreateWindowBackend();
    BackendOptions bo;
    bo.width = options_.width;
    bo.height = options_.height;
    if (!backend_ || !backend_->Open(bo)) {
      Log::Error("cannot open a window; run with --headless to play without one");
      return false;
    }
  }

  SceneLoader::SetControlOverride(options_.control);
  std::string first = options_.scene;
  if (first.empty()) {
    if (SceneLoader::BuildList().empty()) {
      Log::Error("the build list is empty and no --scene was given");
      return false;
    }
    first = SceneLoader::BuildList().front();
  }
  if (!SceneLoader::LoadSceneNow(first)) return false;
  // A scene can load and still have logged content errors, so the count is checked separately.
  if (ContentLoader::ErrorCount() > 0) {
    Log::Error("the content has errors (see above); stopping");
    return false;
  }

  if (!options_.record.empty()) {
    if (!options_.fixed_dt) options_.fixed_dt = true;  // a replay steps by the same frame time
    if (!recorder_.Open(options_.record, options_, first)) return false;
  }

  frames_ = options_.frames.value_or(-1);
  if (options_.headless && frames_ < 0 && !script_.has_quit()) {
    frames_ = 600;
    Log::Info("headless run without --frames or a quit line: running 600 frames");
  }
  last_start_ = backend_ ? backend_->Now() : 0;
  exit_code_ = 0;
  return true;
}

bool Session::Tick() {
  if (finished_ || (frames_ >= 0 && frame_ >= frames_)) return false;
  const double start = backend_ ? backend_->Now() : 0;
  recorder_.BeginFrame(Time::frame_count() + 1);  // window events and script lines belong to the coming frame
  if (backend_ && !backend_->PumpEvents()) return false;
  float dt = options_.dt;
  if (backend_ && !options_.fixed_dt) {
    // The first frame has no earlier frame to measure from, only the end of Start, so it takes the
    // configured step.
    dt = frame_ == 0 ? options_.dt : static_cast<float>(start - last_start_);
    last_start_ = start;
  }
  Runtime::Frame(dt, this);
  recorder_.Flush();
  ++frame_;
  // Runs before the quit tests, so the last frame still gets its dumps and screenshots.
  const bool quit =
      script_.RunFrameEnd(Time::frame_count(), [this](const std::string& p) { return Screenshot(p); });
  if (quit || Host::QuitRequested()) return false;
  if (backend_) backend_->PaceFrame(start);
  // With frames_ at 3, the third call raises frame_ to 3 and returns false, so exactly three
  // frames run; a negative frames_ sets no limit.
  return frames_ < 0 || frame_ < frames_;
}

void Session::FeedEvents() {
  script_.RunFrameStart(Time::frame_count());
}

void Session::Render() {
  if (backend_) backend_->RenderAndPresent();
}

bool Session::Screenshot(const std::string& path) { return backend_ && backend_->Screenshot(path); }

int Session::Finish() {
  if (finished_) return exit_code_;
  finished_ = true;
  recorder_.Close();
  // The host's own code wins: each failure below only turns a 0 into 1. A second call returns the
  // stored result without writing anything again.
  int code = Host::ExitCode();
  if (!options_.screenshot.empty()) {
    if (!backend_) Log::Error("--screenshot needs a window or the offscreen driver; headless runs draw nothing");
    if (!Screenshot(options_.screenshot)) code = code ? code : 1;
  }
  if (!options_.dump.empty() && !StateDump::WriteFile(options_.dump)) code = code ? code : 1;
  if (Log::FileFailed()) code = code ? code : 1;  // said on stderr when it happened
  const int errors = script_.failures() + ContentLoader::ErrorCount();
  if (errors > 0) {
    Log::Error("the run had " + std::to_string(errors) + " errors");
    code = code ? code : 1;
  }
  exit_code_ = code;
  return code;
}

}  // namespace engine
