#pragma once
// What the game asks of the page it runs in: the address's parameters, whether the device is a
// touch screen, the persistent data folder kept in the browser's IndexedDB, and the page's hooks
// (the loading screen waits for the first frame).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class WebPage {
 public:
  /// The value of `name` in the page address's query ("?control=mobile"), or "" when absent.
  static std::string Parameter(const std::string& name);
  /// Whether the device's main pointer is a finger (phones, tablets).
  static bool TouchScreen();
  /// The control scheme ("Pc" or "Mobile") for a `?control=` value ("pc", "mobile", any letter
  /// case) and the device: touch screens get "Mobile", others "Pc"; an unknown value is logged
  /// and the device decides.
  static std::string ControlScheme(std::string_view parameter, bool touch_screen);

  /// Mounts the browser's IndexedDB store at `folder` and loads the files it kept; calls
  /// `ready(user)` once they are there (also when the store cannot be read, with a log line).
  static void MountDataFolder(const std::string& folder, void (*ready)(void*), void* user);
  /// Writes the mounted folder back to IndexedDB (after a preference write or a save); a flush
  /// asked while one runs is done again once it ends, so the last write is always kept.
  static void FlushDataFolder();

  /// From now on, files dropped onto the page or chosen in its file picker are handed to the game
  /// (PlayerFiles), each copied into the page's memory first, or handed without its bytes when it
  /// is larger than `max_bytes`; the files of one drop or one choice come in one frame. While files
  /// are dragged over the page, the page is told (`Module.onFilesOver(true)`, then false).
  static void WatchFiles(uintmax_t max_bytes);
  /// Shows the page's file picker for files ending in one of `extensions` (".xml"); the chosen ones
  /// are handed to the game as dropped ones are.
  static void PickFiles(const std::string& extensions);
  /// Hands `bytes` to the browser as a download of the file `name`; false with a log line when the
  /// page cannot.
  static bool Download(const std::string& name, std::string_view bytes, const std::string& type);

  /// Shows or hides the screen keyboard: a hidden text field of the page takes or gives up the
  /// focus; what is typed into it goes to Input as text (Backspace and Return come as keys).
  static void ShowKeyboard(bool show);

  /// Tells the page the first frame is on screen (the loading screen goes; the time is noted).
  static void NotifyFirstFrame();
  /// Tells the page a frame of the scene `name` is on screen, once after each scene change (the
  /// page notes the time of each scene's first frame).
  static void NotifySceneShown(const std::string& name);
  /// Shows a message over the canvas (no WebGL 2, a failed start).
  static void ShowError(const std::string& message);
};

}  // namespace engine
