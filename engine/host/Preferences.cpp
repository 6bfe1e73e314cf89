/*
 * Serves typed preferences from a JSON object held per engine context and loaded from the data
 * folder on first use. Reads touch memory alone, while a change is followed at once by a rewrite
 * of the complete file through DurableFile. Reload forgets the object, so the next call of any
 * kind loads it again. Because the state belongs to the current context, callers need one in place
 * before they use the store.
 */
#include "engine/host/Preferences.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/EngineContext.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/DurableFile.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

// The optional separates "not read yet" from "read and empty"; without that difference an empty
// store would be read from disk on each access.
struct PrefsState : ContextModule {
  std::optional<nlohmann::json> store;  // the file's contents once read
};
std::optional<nlohmann::json>& Loaded() {
  return EngineContext::Current().Get<PrefsState>().store;
}

nlohmann::json ReadFile(const std::string& path) {
  std::error_code ec;
  // A temporary file left by a write that never finished holds nothing the store needs.
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  // Other files may have temporaries in the same folder, so the filter accepts just those whose
  // target is this file's name.
  const int removed = DurableFile::RemoveStaleTemporaries(file.parent_path().string(),
                                                          [&](std::string_view target) { return target == name; });
  if (removed > 0) Log::Info("removed " + std::to_string(removed) + " unfinished preferences files beside " + path);
  if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  JsonProblem problem;
  std::optional<nlohmann::json> parsed = ParseJson(text.str(), problem);
  // Text that parses to something other than an object, such as a bare number, takes the same path
  // as text that does not parse.
  if (!parsed || !parsed->is_object()) {
    // Keep the damaged file for a look later and start afresh; never fatal.
    std::string aside = path + ".damaged";
    // If the rename fails, the error code drops the note about the kept file from the message, and
    // the store still starts empty.
    std::filesystem::rename(path, aside, ec);
    Log::Error("the preferences file " + path + " is damaged; starting with empty preferences" +
               (ec ? std::string() : " (the old file is kept as " + aside + ")"));
    return nlohmann::json::object();
  }
  return std::move(*parsed);
}

// Loads lazily, so the getters and setters need no explicit opening step. A Reload invalidates the
// returned reference.
nlohmann::json& Store() {
  std::optional<nlohmann::json>& store = Loaded();
  if (!store) store = ReadFile(Preferences::FilePath());
  return *store;
}

void Write() {
  const std::string path = Preferences::FilePath();
  // Every string entered the store as UTF-8, so this never throws; replace is the last guard.
  const std::string text = Store().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  std::string error;
  // On failure the change stays in memory, and since the whole store is written each time, the
  // next successful write includes it.
  if (!DurableFile::Replace(path, text, error)) {
    Log::Error("cannot write the preferences file: " + error);
    return;
  }
  // Runs after a successful replacement only, so the flush covers the new contents.
  Host::FlushDataFolder();
}

}  // namespace

std::string Preferences::FilePath() {
  return (std::filesystem::path(Host::DataFolder()) / kFileName).string();
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  // Just a JSON string qualifies; a key holding the number 7 gives the fallback, not "7".
  return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  int value = 0;
  // The fallback covers both an absent key and a value that JsonToInt does not accept.
  return it != s.end() && JsonToInt(*it, value) ? value : fallback;
}

float Preferences::GetFloat(const std::string& key, float fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  float value = 0.0f;
  return it != s.end() && JsonToFloat(*it, value) ? value : fallback;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  if (!IsValidUtf8(value))
    Log::Warning("the preference \"" + ValidUtf8(key) + "\" is not UTF-8 text; bad bytes are replaced");
  // Both key and value are repaired before they enter the store, which keeps the dump in Write
  // free of invalid text.
  Store()[ValidUtf8(key)] = ValidUtf8(value);
  Write();
}

void Preferences::SetInt(const std::string& key, int value) {
  Store()[ValidUtf8(key)] = value;
  Write();
}

void Preferences::SetFloat(const std::string& key, float value) {
  Store()[ValidUtf8(key)] = static_cast<double>(value);
  Write();
}

bool Preferences::Has(const std::string& key) {
  return Store().contains(ValidUtf8(key));
}

void Preferences::Remove(const std::string& key) {
  // Removing a key that is not there changes nothing, so the disk write is skipped.
  if (Store().erase(ValidUtf8(key))) Write();
}

void Preferences::Clear() {
  Store() = nlohmann::json::object();
  Write();
}

void Preferences::Save() {
  Write();
}
void Preferences::Reload() {
  // Changes memory only; the file is read at the next access, not here.
  Loaded().reset();
}

}  // namespace engine
