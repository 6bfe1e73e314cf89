#pragma once
// What the game runs on: its data folder, the platform kind, opening web addresses, the frame-rate
// limit, quitting.
#include <functional>
#include <string>

namespace engine {

/// What the game runs on: a desktop window, a browser page (phones and tablets included), an
/// Android application.
enum class Platform { Desktop, Browser, Android };

class Host {
 public:
  /// Per-application persistent data: DefaultDataFolder(), or the runner's --data-dir when given.
  /// Created on first use.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string path);
  /// The data folder when none was set, by the XDG rule: $XDG_DATA_HOME/<name> when that is an
  /// absolute path (a relative one is ignored), else <home>/.local/share/<name>, the home taken
  /// from $HOME or, when that is unset, from the user's account. With no home at all, a folder of
  /// this user's own in the temporary folder (made private, and refused when someone else owns
  /// it or it is a link), or else a new private one for this run alone, or at last the working
  /// folder; each fallback is logged.
  static std::string DefaultDataFolder();
  /// Makes what was just written under DataFolder() durable: call after each preference
  /// write and each save. On the desktop files are durable once written; the browser's backend
  /// copies the folder to IndexedDB.
  static void FlushDataFolder();
  /// Set by a backend whose data folder needs flushing; null for none.
  static void SetDataFolderFlusher(void (*flusher)());
  /// Where files the player takes out of the game go on the desktop (exported saves): the
  /// downloads folder, else the documents folder, as the XDG user dirs name them
  /// ($XDG_DOWNLOAD_DIR or $XDG_DOCUMENTS_DIR, else the same keys of
  /// $XDG_CONFIG_HOME/user-dirs.dirs), else ~/Downloads, else the home; each only when it is a
  /// folder. Empty when there is no home.
  static std::string ExportFolder();
  /// The content folder (scenes, templates, pictures); found next to the program or in the source tree.
  static const std::string& ContentFolder();
  static void SetContentFolder(std::string path);

  static engine::Platform Platform();
  /// Always false: the game has no editor to run inside.
  static bool InEditor() { return false; }
  static const std::string& ProductName();

  /// Opens a web address with the system's opener; the address is passed as one argument,
  /// never through a shell. Only http and https addresses are opened.
  static bool OpenAddress(const std::string& url);
  /// What opens an address that OpenAddress accepted, for this run: a platform with an opener of its
  /// own, or a test that records the address. Null (the default) is the system's opener.
  using AddressOpener = std::function<bool(const std::string& url)>;
  static void SetAddressOpener(AddressOpener opener);

  /// Frames per second to aim for; -1 means the platform default (vsync).
  static int FrameRateLimit();
  static void SetFrameRateLimit(int fps);

  /// Asks the main loop to end after this frame.
  static void Quit(int exit_code = 0);
  static bool QuitRequested();
  static int ExitCode();
};

}  // namespace engine
