#pragma once
// The two web addresses the main menu opens, content/settings/links.json:
//   {"fullVersion": "https://...", "privacyPolicy": "https://..."}
// They come with the build (a store build puts in its own pages). Read once per run; a missing or
// damaged file, or an unknown or mistyped key, is a log line and leaves the addresses it spoils empty.
// The file shipped here holds placeholders on reserved domains: an address that is empty, no web
// page, or on such a domain counts as not set, and the menu hides the control that would open it.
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
  /// Whether `address` is a web page of the game's own: http or https, and not on a domain reserved
  /// for examples and tests (example.com, .net, .org and their subdomains; .example, .invalid, .test,
  /// .localhost).
  static bool IsSet(const std::string& address);
};

}  // namespace game
