#include "game/ui/MenuLinks.h"

#include <filesystem>
#include <optional>

#include "engine/core/EngineContext.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace game {

using namespace engine;

namespace {
struct MenuLinksState : ContextModule {
  std::optional<MenuLinksValues> values;
};
}  // namespace

MenuLinksValues& MenuLinks::Get() {
  auto& state = EngineContext::Current().Get<MenuLinksState>();
  if (!state.values)
    state.values = Read((std::filesystem::path(Host::ContentFolder()) / "settings" / "links.json").string());
  return *state.values;
}

MenuLinksValues MenuLinks::Read(const std::string& path) {
  MenuLinksValues out;
  JsonProblem problem;
  const std::optional<nlohmann::json> j = ReadJsonFile(path, problem);
  if (problem.line == 0 && !j) {
    Log::Error("cannot read the menu's web links " + path + "; its link buttons open nothing");
    return out;
  }
  if (!j || !j->is_object()) {
    Log::Error(path + ":" + std::to_string(problem.line) + ": the menu's web links are not a JSON object" +
               (problem.message.empty() ? "" : " (" + problem.message + ")"));
    return out;
  }
  for (const auto& [key, value] : j->items()) {
    std::string* target = key == "fullVersion" ? &out.full_version : key == "privacyPolicy" ? &out.privacy_policy : nullptr;
    if (target && value.is_string()) *target = value.get<std::string>();
    else if (key != "note") Log::Error(path + ": unknown or mistyped link \"" + key + "\"");
  }
  return out;
}

}  // namespace game
