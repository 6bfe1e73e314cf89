/*
 * Keeps a JSON object of preferences in memory and mirrors it to one file in the persistent data
 * folder. The first access in an engine context reads the file into that context's state, and
 * getters then answer from memory. A setter changes memory first and then rewrites the whole file
 * through a temporary file, a flush and a rename. Keys go through the same UTF-8 repair on reading
 * and on writing, so a malformed key still finds the value stored under it.
 */
#include "engine/host/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/EngineContext.h"
#include "engine/core/JsonRead.h"
#include "engine/host/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

// An empty optional means the file has not been read yet. That differs from an empty JSON object,
// which is a loaded store with no preferences.
struct PrefsState : ContextModule {
  std::optional<nlohmann::json> store;  // the file's contents once read
};
std::optional<nlohmann::json>& Loaded() { return EngineContext::Current().Get<PrefsState>().store; }

nlohmann::json ReadFile(const std::string& path) {
  std::error_code ec;
  // A temporary file left by a write that never finished holds nothing the store needs.
  if (std::filesystem::remove(path + ".tmp", ec)) Log::Info("removed the unfinished preferences file " + path + ".tmp");
  // A missing file is the normal first run and yields an empty store without a message.
  if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  JsonProblem problem;
  std::optional<nlohmann::json> parsed = ParseJson(text.str(), problem);
  // Valid JSON that is not an object, such as [1, 2], counts as damaged too, because the lookups
  // by key need an object.
  if (!parsed || !parsed->is_object()) {
    // Keep the damaged file for a look later and start afresh; never fatal.
    std::string aside = path + ".damaged";
    // The rename replaces an earlier .damaged file, so just the latest one is kept.
    std::filesystem::rename(path, aside, ec);
    Log::Error("the preferences file " + path + " is damaged; starting with empty preferences" +
               (ec ? std::string() : " (the old file is kept as " + aside + ")"));
    return nlohmann::json::object();
  }
  return std::move(*parsed);
}

// The reference points into the optional that Reload resets, so it must not be held across a
// Reload.
nlohmann::json& Store() {
  std::optional<nlohmann::json>& store = Loaded();
  if (!store) store = ReadFile(PlayerPrefs::FilePath());
  return *store;
}

// Writes all of `text` to a new file and flushes it to the disk before closing.
bool WriteDurably(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  // write may accept fewer bytes than asked. If 60 of 100 bytes go through, the next pass starts
  // at offset 60 with 40 left.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    written += static_cast<size_t>(n);
  }
  // The flush result is kept so that the descriptor is closed even after a failed flush; either
  // failure makes the function return false.
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// The folder's entry for the renamed file reaches the disk too.
void SyncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The new contents must be on the disk before the rename puts them under the real name; otherwise
// a crash could leave that name on an incomplete file. If a step up to the rename fails, the old
// file stays and the change lives on in memory until a later write succeeds.
void Write() {
  const std::string path = PlayerPrefs::FilePath();
  const std::string temp = path + ".tmp";
  // Every string entered the store as UTF-8, so this never throws; replace is the last guard.
  const std::string text = Store().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  if (!WriteDurably(temp, text)) {
    Log::Error("cannot write the preferences file " + temp);
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("cannot replace the preferences file " + path + ": " + ec.message());
    return;
  }
  SyncFolder(path);
  Application::FlushPersistentData();
}

}  // namespace

std::string PlayerPrefs::FilePath() {
  return (std::filesystem::path(Application::persistentDataPath()) / kFileName).string();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  // There is no conversion: a stored number 5 read as a string gives the fallback.
  return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  int value = 0;
  return it != s.end() && JsonToInt(*it, value) ? value : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  auto& s = Store();
  auto it = s.find(ValidUtf8(key));
  float value = 0.0f;
  return it != s.end() && JsonToFloat(*it, value) ? value : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (!IsValidUtf8(value)) Log::Warning("the preference \"" + ValidUtf8(key) + "\" is not UTF-8 text; bad bytes are replaced");
  Store()[ValidUtf8(key)] = ValidUtf8(value);
  Write();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store()[ValidUtf8(key)] = value;
  Write();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  // The JSON library holds doubles, and each finite float widens to one exactly: 0.1f becomes
  // 0.10000000149011612 and narrows back to 0.1f.
  Store()[ValidUtf8(key)] = static_cast<double>(value);
  Write();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().contains(ValidUtf8(key)); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  // erase returns the number of entries removed, so deleting an absent key leaves the file alone.
  if (Store().erase(ValidUtf8(key))) Write();
}

void PlayerPrefs::DeleteAll() {
  Store() = nlohmann::json::object();
  Write();
}

// Write loads the store first if nothing has been read yet, so an early Save does not blank an
// existing file.
void PlayerPrefs::Save() { Write(); }
void PlayerPrefs::Reload() { Loaded().reset(); }

}  // namespace engine
