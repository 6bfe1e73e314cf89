/*
 * Answers where the program keeps its data and finds its content, which platform it was built for,
 * and passes web addresses to the desktop. Both paths are worked out on first use and then kept,
 * unless a setter supplies one; setting an empty path makes the next call work it out again.
 */
#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

std::string data_path;
std::string content_path;

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, data goes to the
// temporary directory.
std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return (base / Application::productName()).string();
}

// A folder counts as content when it holds build.json. Errors such as a missing folder give false
// instead of an exception.
bool IsContentDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "build.json", ec);
}

// SANDBOX_CONTENT wins and is taken without a check. Otherwise the search climbs from the
// executable: for /a/b/bin/app it tries /a/b/bin/content, /a/b/content and /a/content, but not the
// root. The path fixed at build time is the last resort.
std::string FindContent() {
  if (const char* env = std::getenv("SANDBOX_CONTENT"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (IsContentDir(dir / "content")) return (dir / "content").string();
    }
  }
  return SANDBOX_SOURCE_CONTENT_DIR;
}

}  // namespace

// Creates the directory on each call, so one removed while running comes back. Failure is only
// logged and the path is returned anyway, so callers must still handle failed writes.
const std::string& Application::persistentDataPath() {
  if (data_path.empty()) data_path = DefaultDataPath();
  std::error_code ec;
  std::filesystem::create_directories(data_path, ec);
  if (ec) Log::Warning("cannot create the data directory " + data_path + ": " + ec.message());
  return data_path;
}

void Application::SetPersistentDataPath(std::string path) { data_path = std::move(path); }

const std::string& Application::contentPath() {
  if (content_path.empty()) content_path = FindContent();
  return content_path;
}

void Application::SetContentPath(std::string path) { content_path = std::move(path); }

RuntimePlatform Application::platform() {
#if defined(__EMSCRIPTEN__)
  return RuntimePlatform::WebGLPlayer;
#elif defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

const std::string& Application::productName() {
  static const std::string name = "sandbox";
  return name;
}

bool Application::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
#if defined(__EMSCRIPTEN__)
  Log::Info("open " + url);
  return true;
#else
  // The address is one argument of the opener: no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // Searches PATH for the opener and gives it this process's environment. Success means the opener
  // started, not that a page was shown.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
  if (rc != 0) {
    Log::Warning("cannot start xdg-open to open " + url);
    return false;
  }
  // The opener forks and returns quickly; reap it without blocking the frame.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
#endif
}

// Only records the request, so the caller keeps running after it; a later call replaces the exit
// code.
void Application::Quit(int exit_code) {
  quit_requested_ = true;
  exit_code_ = exit_code;
}

}  // namespace engine
