#pragma once
// The preferences store: string, int and float values under keys, kept in one JSON file in the
// data directory and written at once on each change (temporary file, then rename).
#include <string>

namespace engine {

class Preferences {
 public:
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static bool Has(const std::string& key);
  static void Remove(const std::string& key);
  static void Clear();
  /// Writes pending changes (they are written on each change already).
  static void Save();
  /// Drops what is in memory so the next access reads the file again (a restart, in tests).
  static void Reload();
  /// The file the store lives in.
  static std::string FilePath();
};

}  // namespace engine
