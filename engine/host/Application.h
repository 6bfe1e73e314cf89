#pragma once
// Application services: data directory, platform kind, web links, frame-rate target, quitting.
#include <functional>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, WebGLPlayer, Android, IPhonePlayer };

class Application {
 public:
  /// Per-application persistent data: $XDG_DATA_HOME/<name> (or ~/.local/share/<name>) on desktop,
  /// the runner's --data-dir when given. Created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  /// Makes what was just written under persistentDataPath() durable: call after each preference
  /// write and each save. On the desktop files are durable once written; the browser's backend
  /// copies the folder to IndexedDB.
  static void FlushPersistentData();
  /// Set by a backend whose data folder needs flushing; null for none.
  static void SetPersistentDataFlusher(void (*flusher)());
  /// The content folder (scenes, templates, pictures); found next to the program or in the source tree.
  static const std::string& contentPath();
  static void SetContentPath(std::string path);

  static RuntimePlatform platform();
  /// Always false: there is no editor.
  static bool isEditor() { return false; }
  static const std::string& productName();

  /// Opens a web address with the system's opener; the address is passed as one argument,
  /// never through a shell. Only http and https addresses are opened.
  static bool OpenURL(const std::string& url);
  /// What opens an address that OpenURL accepted, for this run: a platform with an opener of its
  /// own, or a test that records the address. Null (the default) is the system's opener.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

  /// Frames per second to aim for; -1 means the platform default (vsync).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  /// Asks the main loop to end after this frame.
  static void Quit(int exit_code = 0);
  static bool quit_requested();
  static int exit_code();
};

}  // namespace engine
