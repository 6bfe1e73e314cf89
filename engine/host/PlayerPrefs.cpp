#include "engine/host/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/host/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

struct PrefsState : ContextModule {
  std::optional<nlohmann::json> store;  // the file's contents once read
};
std::optional<nlohmann::json>& Loaded() { return EngineContext::Current().Get<PrefsState>().store; }

nlohmann::json ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return nlohmann::json::object();
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    // Keep the damaged file for a look later and start afresh; never fatal.
    std::string aside = path + ".damaged";
    std::filesystem::rename(path, aside, ec);
    Log::Error("the preferences file " + path + " is damaged; starting with empty preferences" +
               (ec ? std::string() : " (the old file is kept as " + aside + ")"));
    return nlohmann::json::object();
  }
  return j;
}

nlohmann::json& Store() {
  std::optional<nlohmann::json>& store = Loaded();
  if (!store) store = ReadFile(PlayerPrefs::FilePath());
  return *store;
}

void Write() {
  const std::string path = PlayerPrefs::FilePath();
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << Store().dump(2) << '\n';
    out.flush();
    if (!out) {
      Log::Error("cannot write the preferences file " + temp);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::Error("cannot replace the preferences file " + path + ": " + ec.message());
    return;
  }
  Application::FlushPersistentData();
}

}  // namespace

std::string PlayerPrefs::FilePath() {
  return (std::filesystem::path(Application::persistentDataPath()) / kFileName).string();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  auto& s = Store();
  auto it = s.find(key);
  return it != s.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  auto& s = Store();
  auto it = s.find(key);
  return it != s.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  auto& s = Store();
  auto it = s.find(key);
  return it != s.end() && it->is_number_float() ? it->get<float>() : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store()[key] = value;
  Write();
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store()[key] = value;
  Write();
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Store()[key] = static_cast<double>(value);
  Write();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Store().contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (Store().erase(key)) Write();
}

void PlayerPrefs::DeleteAll() {
  Store() = nlohmann::json::object();
  Write();
}

void PlayerPrefs::Save() { Write(); }
void PlayerPrefs::Reload() { Loaded().reset(); }

}  // namespace engine
