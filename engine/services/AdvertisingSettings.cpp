/*
 * Turns the advertising JSON file into plain values and keeps them in the engine context. Get
 * serves the cached values, calling Read on first use; Read checks the top level and hands each
 * known block to ReadBlock. Bad entries are logged and skipped, so the valid ones still arrive.
 * Loading checks JSON types only; the form of a key is a separate question for IsAppKey.
 */
#include "engine/services/AdvertisingSettings.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

struct AdvertisingSettingsState : ContextModule {
  // Empty until the first Get. A failed read still fills it, so the file is not tried again.
  std::optional<AdvertisingSettingsValues> values;
};

/// Reads one block of the file ("mediation" or "adNetwork"); anything unknown or mistyped is a log line.
void ReadBlock(const nlohmann::json& block, const std::string& where, const std::string& path,
               AdvertisingSettingsValues& out) {
  if (!block.is_object()) {
    Log::Error(path + ": \"" + where + "\" should be an object");
    return;
  }
  for (const auto& [key, value] : block.items()) {
    // The type is part of the match, so "appKey": 5 falls through to the log line below instead of
    // making get throw.
    if (where == "mediation" && key == "managerIds" && value.is_array()) {
      for (const nlohmann::json& id : value) {
        if (id.is_string()) out.manager_ids.push_back(id.get<std::string>());
        else Log::Error(path + ": mediation.managerIds holds a value that is not a string");
      }
    } else if (where == "adNetwork" && key == "appKey" && value.is_string()) {
      out.app_key = value.get<std::string>();
    } else {
      Log::Error(path + ": unknown or mistyped setting " + where + "." + key);
    }
  }
}

}  // namespace

AdvertisingSettingsValues& AdvertisingSettings::Get() {
  auto& state = EngineContext::Current().Get<AdvertisingSettingsState>();
  if (!state.values)
    state.values =
        Read((std::filesystem::path(Host::ContentFolder()) / "settings" / "advertising.json").string());
  return *state.values;
}

AdvertisingSettingsValues AdvertisingSettings::Read(const std::string& path) {
  AdvertisingSettingsValues out;
  JsonProblem problem;
  const std::optional<nlohmann::json> j = ReadJsonFile(path, problem);
  if (problem.line == 0 && !j) {
    Log::Error("cannot read the advertising settings " + path + "; advertising stays unconfigured");
    return out;
  }
  if (!j || !j->is_object()) {
    Log::Error(path + ":" + std::to_string(problem.line) + ": not a JSON object; advertising stays unconfigured" +
               (problem.message.empty() ? "" : " (" + problem.message + ")"));
    return out;
  }
  for (const auto& [key, value] : j->items()) {
    if (key == "mediation" || key == "adNetwork") ReadBlock(value, key, path, out);
    else if (key != "note") Log::Error(path + ": unknown setting \"" + key + "\"");
  }
  return out;
}

bool AdvertisingSettings::IsAppKey(const std::string& text) {
  if (text.size() != 48) return false;
  // Unsigned because isxdigit is undefined for negative values, which bytes above 127 can become
  // as plain char.
  for (unsigned char c : text)
    if (!std::isxdigit(c)) return false;
  return true;
}

}  // namespace engine
