#pragma once
// The two web addresses the main menu opens, content/settings/links.json:
//   {"fullVersion": "https://...", "privacyPolicy": "https://..."}
// They come with the build (a store build puts in its own pages). Read once per run; a missing or
// damaged file, or an unknown or mistyped key, is a log line and leaves the addresses it spoils empty.
#include <string>

namespace game {

struct MenuLinksValues {
  /// The store page of the game's full version.
  std::string full_version;
  /// The privacy-policy page.
  std::string privacy_policy;
};

class MenuLinks {
 public:
  /// The addresses of this run, read from the content's settings on first use (tests may change them).
  static MenuLinksValues& Get();
  /// Reads a links file.
  static MenuLinksValues Read(const std::string& path);
};

}  // namespace game
