/*
 * Finds the program's folders, opens web addresses and holds the frame-rate limit and quit request
 * for the main loop. The settings sit in one state object of the current engine context. The data
 * and content folders are worked out on first use: a path set earlier wins, otherwise environment
 * variables come first and fallbacks after them, and the result is stored. Quit only records the
 * request and its code, which the loop has to read.
 */
#include "engine/host/Host.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

extern char** environ;

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
// A new browser tab with no way back to the game's page.
EM_JS(void, OpenInNewTab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

namespace engine {
namespace {

struct ApplicationState : ContextModule {
  std::string data_path;
  std::string content_path;
  void (*flusher)() = nullptr;
  Host::AddressOpener url_opener;
  int target_frame_rate = -1;
  bool quit_requested = false;
  int exit_code = 0;
};
ApplicationState& S() {
  return EngineContext::Current().Get<ApplicationState>();
}

// The home folder: $HOME, else the account's, else empty.
std::filesystem::path HomeFolder() {
  // A relative $HOME is passed over, since its meaning would change with the working folder.
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
#if !defined(__EMSCRIPTEN__)
  if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir == '/')
    return account->pw_dir;
#endif
  return {};
}

// A folder of this user's alone under the temporary folder: made with mode 0700, or taken when it
// is already a real folder owned by this user (never a link, never someone else's). Empty when
// neither works.
std::filesystem::path PrivateTemporaryFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
#if defined(__EMSCRIPTEN__)
  return base / Host::ProductName();
#else
  // The user id keeps accounts on one machine apart, as in "sandbox-1000".
  const std::filesystem::path own = base / (Host::ProductName() + "-" + std::to_string(::getuid()));
  ::mkdir(own.c_str(), 0700);
  struct stat st {};
  // This check decides, not the result of mkdir, which also fails when the folder is left from an
  // earlier run. lstat does not follow a link, so a link fails the folder test.
  if (::lstat(own.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
    ::chmod(own.c_str(), 0700);
    return own;
  }
  std::string pattern = (base / (Host::ProductName() + "-XXXXXX")).string();
  // mkdtemp writes the chosen letters over the six X's in `pattern` and makes the folder with mode
  // 0700.
  if (::mkdtemp(pattern.data())) return pattern;
  return {};
#endif
}

std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    // With "/data" in the variable the result is "/data/sandbox".
    if (*xdg == '/') return (std::filesystem::path(xdg) / Host::ProductName()).string();
    Log::Warning(std::string("XDG_DATA_HOME is not an absolute path (\"") + xdg + "\"); it is ignored");
  }
  if (const std::filesystem::path home = HomeFolder(); !home.empty())
    return (home / ".local" / "share" / Host::ProductName()).string();
  const std::filesystem::path own = PrivateTemporaryFolder();
  if (own.empty()) {
    Log::Error("there is no home folder and no private temporary folder; preferences go to the working folder "
               "(--data-dir DIR names another folder)");
    return ".";
  }
  Log::Warning("there is no home folder; preferences and saves go to " + own.string() +
               " (--data-dir DIR names another folder)");
  return own.string();
}

// The folder an XDG user dirs key names ("XDG_DOWNLOAD_DIR"): the environment's value, else the
// line `KEY="$HOME/Downloads"` or `KEY="/abs/path"` of user-dirs.dirs; empty when neither names one.
std::filesystem::path UserDir(const std::string& key, const std::filesystem::path& home) {
  if (const char* value = std::getenv(key.c_str()); value && *value == '/')
    return std::filesystem::path(value).lexically_normal();
  std::filesystem::path config = home / ".config";
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') config = xdg;
  std::ifstream dirs(config / "user-dirs.dirs");
  for (std::string line; std::getline(dirs, line);) {
    // The shortest complete line is the key, `="` and a closing quote, so key size plus 3. A line
    // that stops after `="` also ends in a quote, but is one shorter; without the size test the
    // length below would wrap around.
    if (!line.starts_with(key + "=\"") || line.size() < key.size() + 3 || line.back() != '"') continue;
    const std::string value = line.substr(key.size() + 2, line.size() - key.size() - 3);
    std::filesystem::path folder;
    // Skips the slash too: joining a path that begins with "/" would replace the home instead of
    // extending it.
    if (value.starts_with("$HOME/")) folder = home / value.substr(6);
    else if (value.starts_with("/")) folder = value;
    folder = folder.lexically_normal();
    // The first matching line settles the answer. A trailing slash is dropped so that ExportFolder
    // can compare the folder with the home; a value of neither form comes out empty.
    return folder.has_filename() ? folder : folder.parent_path();  // "$HOME/" is the home
  }
  return {};
}

// The presence of build.json is what marks a content folder.
bool IsContentDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p / "build.json", ec);
}

std::string FindContent() {
  // Taken as given, without looking for build.json.
  if (const char* env = std::getenv("SANDBOX_CONTENT"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Climbs from the program's folder and stops before the root: /opt/game/bin/app tries
    // /opt/game/bin/content, /opt/game/content and /opt/content.
    for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (IsContentDir(dir / "content")) return (dir / "content").string();
    }
  }
  return SANDBOX_SOURCE_CONTENT_DIR;
}

}  // namespace

std::string Host::DefaultDataFolder() { return DefaultDataPath(); }

std::string Host::ExportFolder() {
  std::filesystem::path home = HomeFolder().lexically_normal();
  if (home.empty()) return {};
  // "/home/u/" becomes "/home/u", the form UserDir returns, so the comparison below holds. The
  // root has no file name either and is left alone.
  if (!home.has_filename() && home != home.root_path()) home = home.parent_path();
  std::error_code ec;
  for (const std::filesystem::path& folder :
       {UserDir("XDG_DOWNLOAD_DIR", home), UserDir("XDG_DOCUMENTS_DIR", home), home / "Downloads"}) {
    // A user dir switched off is set to the home itself; that is the last choice anyway.
    if (!folder.empty() && folder != home && std::filesystem::is_directory(folder, ec)) return folder.string();
  }
  return home.string();
}

const std::string& Host::DataFolder() {
  // An empty path means not set, so setting an empty one brings the default back on the next call.
  if (S().data_path.empty()) S().data_path = DefaultDataPath();
  std::error_code ec;
  // Runs on each call, so a folder removed meanwhile is made again. A failure is only logged and
  // the path is returned all the same.
  std::filesystem::create_directories(S().data_path, ec);
  if (ec) Log::Warning("cannot create the data directory " + S().data_path + ": " + ec.message());
  return S().data_path;
}

void Host::SetDataFolder(std::string path) {
  S().data_path = std::move(path);
}

void Host::FlushDataFolder() {
  // Without a flusher this does nothing.
  if (S().flusher) S().flusher();
}

void Host::SetDataFolderFlusher(void (*flusher)()) {
  S().flusher = flusher;
}

const std::string& Host::ContentFolder() {
  if (S().content_path.empty()) S().content_path = FindContent();
  return S().content_path;
}

void Host::SetContentFolder(std::string path) {
  S().content_path = std::move(path);
}
int Host::FrameRateLimit() {
  return S().target_frame_rate;
}
void Host::SetFrameRateLimit(int fps) {
  S().target_frame_rate = fps;
}
bool Host::QuitRequested() {
  return S().quit_requested;
}
int Host::ExitCode() {
  return S().exit_code;
}

// Settled when the program is built; whatever is neither Emscripten nor Android counts as desktop.
Platform Host::Platform() {
#if defined(__EMSCRIPTEN__)
  return Platform::Browser;
#elif defined(__ANDROID__)
  return Platform::Android;
#else
  return Platform::Desktop;
#endif
}

const std::string& Host::ProductName() {
  static const std::string name = "sandbox";
  return name;
}

bool Host::OpenAddress(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("not opening \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // A custom opener comes after the scheme test, so it receives only http and https addresses, and
  // its answer is returned unchanged.
  if (S().url_opener) return S().url_opener(url);
#if defined(__EMSCRIPTEN__)
  OpenInNewTab(url.c_str());
  return true;
#else
  // The address is one argument of the opener: no shell ever sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
  // Zero says that the process was started, not that a page was opened; true from here means no
  // more than that.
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

void Host::SetAddressOpener(AddressOpener opener) {
  S().url_opener = std::move(opener);
}

void Host::Quit(int exit_code) {
  S().quit_requested = true;
  // When Quit is called more than once, the last code stands.
  S().exit_code = exit_code;
}

}  // namespace engine
