#pragma once
// The advertising configuration that comes with the build, content/settings/advertising.json:
//   {"mediation": {"managerIds": ["..."]}, "adNetwork": {"appKey": "<48 hexadecimal digits>"}}
// The file in the tree holds placeholders (no real key ships); a store build replaces it. Read once
// per engine context; a missing or damaged file is a log line and leaves the values empty.
#include <string>
#include <vector>

namespace engine {

struct AdvertisingSettingsValues {
  /// The mediation SDK's configured manager identifiers, in order.
  std::vector<std::string> manager_ids;
  /// The advertising network's application key.
  std::string app_key;
};

class AdvertisingSettings {
 public:
  /// The values of this run (tests may change them).
  static AdvertisingSettingsValues& Get();
  /// Reads a settings file; a missing or damaged one gives empty values and a log line.
  static AdvertisingSettingsValues Read(const std::string& path);
  /// Whether a text is an application key: exactly 48 hexadecimal digits.
  static bool IsAppKey(const std::string& text);
};

}  // namespace engine
