#include "engine/app/Runner.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneManager.h"
#include "engine/app/Screen.h"
#include "engine/app/Script.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: sandbox [--headless] [--scene NAME] [--control pc|mobile] [--frames N] [--dt SECONDS]\n"
    "               [--script FILE] [--dump FILE] [--screenshot FILE] [--data-dir DIR] [--log FILE]\n"
    "               [--size WxH] [--content DIR] [--mouse-as-touch]\n";

struct Options {
  bool headless = false;
  std::string scene;
  std::string control;
  std::optional<long> frames;
  float dt = 1.0f / 60.0f;
  bool fixed_dt = false;  // --dt given: windowed runs step by it too (repeatable screenshots)
  std::string script;
  std::string dump;
  std::string screenshot;
  std::string data_dir;
  std::string log;
  std::string content;
  int width = 1280;
  int height = 720;
  bool mouse_as_touch = false;
};

// All of `text` as a whole number; false for empty text, trailing characters or overflow.
bool ReadWhole(std::string_view text, long& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "error: %s needs a value\n", a.c_str());
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--mouse-as-touch") {
      o.mouse_as_touch = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--control") {
      if (!value(v)) return false;
      if (v == "pc") o.control = "Pc";
      else if (v == "mobile") o.control = "Mobile";
      else {
        std::fprintf(stderr, "error: --control takes pc or mobile, not \"%s\"\n", v.c_str());
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      long n = 0;
      if (!ReadWhole(v, n) || n < 0) {
        std::fprintf(stderr, "error: --frames takes a whole number from 0 to %ld, not \"%s\"\n",
                     std::numeric_limits<long>::max(), v.c_str());
        return false;
      }
      o.frames = n;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      float dt = 0;
      if (!TryReadFloat(v, dt) || !(dt > 0) || dt > 1) {
        std::fprintf(stderr, "error: --dt takes seconds between 0 and 1, not \"%s\"\n", v.c_str());
        return false;
      }
      o.dt = dt;
      o.fixed_dt = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return false;
      std::error_code ec;
      if (o.data_dir.empty() || (std::filesystem::exists(o.data_dir, ec) && !std::filesystem::is_directory(o.data_dir, ec))) {
        std::fprintf(stderr, "error: --data-dir takes a folder, and \"%s\" is not one\n", o.data_dir.c_str());
        return false;
      }
    } else if (a == "--log") {
      if (!value(o.log)) return false;
    } else if (a == "--content") {
      if (!value(o.content)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      const size_t x = v.find('x');
      long w = 0, h = 0;
      if (x == std::string::npos || !ReadWhole(std::string_view(v).substr(0, x), w) ||
          !ReadWhole(std::string_view(v).substr(x + 1), h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
        std::fprintf(stderr, "error: --size takes WIDTHxHEIGHT, not \"%s\"\n", v.c_str());
        return false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "error: unknown option \"%s\"\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int RunFromCommandLine(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!o.log.empty()) Log::OpenFile(o.log);
  ContentLoader::ResetErrorCount();
  if (o.headless) AudioDevice::SetDisabled(true);
  struct SoundBack {
    ~SoundBack() { AudioDevice::SetDisabled(false); }
  } sound_back;  // in-process runs (tests) leave sound as they found it
  if (!o.data_dir.empty()) Application::SetPersistentDataPath(o.data_dir);
  if (!o.content.empty()) Application::SetContentPath(o.content);
  Screen::SetSize(o.width, o.height);
  Input::SetMouseAsTouch(o.mouse_as_touch);

  if (!ContentLoader::LoadBuildSettings()) return 1;

  Script script;
  if (!o.script.empty() && !script.Load(o.script)) return 2;

  std::unique_ptr<Backend> backend;
  if (!o.headless) {
    backend = CreateDesktopBackend();
    BackendOptions bo;
    bo.width = o.width;
    bo.height = o.height;
    if (!backend || !backend->Open(bo)) {
      Log::Error("cannot open a window; run with --headless to play without one");
      return 1;
    }
    Runtime::SetRenderer([&backend] { backend->RenderAndPresent(); });
  }

  SceneManager::SetControlOverride(o.control);
  std::string first = o.scene;
  if (first.empty()) {
    if (SceneManager::BuildList().empty()) {
      Log::Error("the build list is empty and no --scene was given");
      return 1;
    }
    first = SceneManager::BuildList().front();
  }
  if (!SceneManager::LoadSceneNow(first)) return 1;
  if (ContentLoader::ErrorCount() > 0) {
    Log::Error("the content has errors (see above); stopping");
    World::Shutdown();
    return 1;
  }

  long frames = o.frames.value_or(-1);
  if (o.headless && frames < 0 && !script.has_quit()) {
    frames = 600;
    Log::Info("headless run without --frames or a quit line: running 600 frames");
  }
  Runtime::SetEventSource([&script] { script.RunFrameStart(Time::FrameCount()); });
  auto screenshot = [&backend](const std::string& path) { return backend && backend->Screenshot(path); };

  double last_start = backend ? backend->Now() : 0;
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    double start = backend ? backend->Now() : 0;
    if (backend && !backend->PumpEvents()) break;
    float dt = o.dt;
    if (backend && !o.fixed_dt) {
      dt = frame == 0 ? o.dt : static_cast<float>(start - last_start);
      last_start = start;
    }
    Runtime::Frame(dt);
    bool quit = script.RunFrameEnd(Time::FrameCount(), screenshot);
    if (quit || Application::quit_requested()) break;
    if (backend) backend->PaceFrame(start);
  }

  int code = Application::exit_code();
  if (!o.screenshot.empty()) {
    if (!backend)
      Log::Error("--screenshot needs a window or the offscreen driver; headless runs draw nothing");
    if (!screenshot(o.screenshot)) code = code ? code : 1;
  }
  if (!o.dump.empty() && !StateDump::WriteFile(o.dump)) code = code ? code : 1;
  if (script.failures() > 0 || ContentLoader::ErrorCount() > 0) {
    Log::Error("the run had " + std::to_string(script.failures() + ContentLoader::ErrorCount()) + " errors");
    code = code ? code : 1;
  }
  Runtime::Reset();
  World::Shutdown();
  return code;
}

}  // namespace engine
