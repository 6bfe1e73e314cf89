/*
 * Reads the menu's link addresses from a JSON file and judges whether an address is a usable web
 * page. Get calls Read once per engine context and keeps the result, even when the read failed, so
 * a bad file is reported once and not tried again.
 */
#include "game/ui/MenuLinks.h"

#include <cctype>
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
  // Empty means not read yet, which differs from having been read and found without addresses.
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
    // A "note" entry of any type is passed over silently. A known key whose value is not a string
    // is logged and its address stays empty.
    if (target && value.is_string()) *target = value.get<std::string>();
    else if (key != "note") Log::Error(path + ": unknown or mistyped link \"" + key + "\"");
  }
  return out;
}

bool MenuLinks::IsSet(const std::string& address) {
  std::string rest;
  for (const char* scheme : {"https://", "http://"})
    if (address.rfind(scheme, 0) == 0) rest = address.substr(std::string(scheme).size());
  // The host ends at the first path, query, fragment or port mark. Without a lower-case http or
  // https scheme, `rest` is empty and the address counts as not set.
  std::string host = rest.substr(0, rest.find_first_of("/?#:"));
  for (char& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
  // A final dot names the same host, so it is dropped before the comparison.
  if (!host.empty() && host.back() == '.') host.pop_back();
  if (host.empty()) return false;
  // Matches whole labels: "a.test" falls under "test", but "contest" does not, because the
  // character before the tail is not a dot.
  auto ends_with = [&](const std::string& tail) {
    return host == tail || (host.size() > tail.size() && host.compare(host.size() - tail.size(), tail.size(), tail) == 0 &&
                            host[host.size() - tail.size() - 1] == '.');
  };
  for (const char* reserved : {"example.com", "example.net", "example.org", "example", "invalid", "test", "localhost"})
    if (ends_with(reserved)) return false;
  return true;
}

}  // namespace game
