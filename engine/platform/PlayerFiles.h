#pragma once
// Files that pass between the player's own files and the game. Files the player hands over (dropped
// onto the window or the page, chosen in the page's file picker) wait here until the game takes
// them; a backend that has a file picker or downloads (the browser's) offers them here.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HandedFile {
  /// The file's name as the player's system shows it, without its folder; anything at all, so not
  /// yet fit to name a file of the game.
  std::string name;
  /// Where its bytes are now: the file itself on the desktop, a copy in the page's memory in the
  /// browser. Empty when they were not read (a file larger than kMaxCopiedBytes).
  std::string path;
  /// Its size in bytes.
  uintmax_t bytes = 0;
  /// Whether `path` is a copy made for the game, to be removed once the game took the file.
  bool temporary = false;
};

class PlayerFiles {
 public:
  /// The largest file a backend copies for the game (the browser's copies live in memory);
  /// larger ones are handed without their bytes.
  static constexpr uintmax_t kMaxCopiedBytes = 16u << 20;

  /// A file the player handed over (backends call it).
  static void Hand(HandedFile file);
  /// Whether files wait to be taken.
  static bool Waiting();
  /// The files handed over since the last call, in the order they came.
  static std::vector<HandedFile> Take();

  /// Shows a file picker for files whose names end in one of `extensions` (".xml"); the chosen
  /// files are handed over. False where there is no picker (the desktop takes dropped files).
  static bool Pick(const std::string& extensions);
  static bool CanPick();
  using Picker = std::function<void(const std::string& extensions)>;
  /// Set by a backend that has a file picker; null for none.
  static void SetPicker(Picker picker);

  /// Hands `bytes` to the browser as a download called `name` of the media type `type`; false
  /// where nothing downloads (the desktop writes into the player's folders itself).
  static bool Download(const std::string& name, std::string_view bytes, const std::string& type);
  static bool CanDownload();
  using Downloader = std::function<bool(const std::string& name, std::string_view bytes, const std::string& type)>;
  /// Set by a backend that downloads; null for none.
  static void SetDownloader(Downloader downloader);
};

}  // namespace engine
