// The whole way round, played headless through the runner from the start-up scene: the menu opens
// an empty Sunvale, a crate is spawned and saved, the player leaves for the menu, and the save
// opened from the saves list brings the crate back where it stood.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "tests/support/TempDir.h"
#include "tests/game/SaveFolderPaths.h"

namespace {

std::vector<nlohmann::json> Named(const nlohmann::json& objects, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (const auto& o : objects) {
    if (o["name"] == name) out.push_back(o);
    for (auto& c : Named(o["children"], name)) out.push_back(c);
  }
  return out;
}

/// Whether two dumped objects stand at the same place on the ground (within 5 cm).
bool Near(const nlohmann::json& a, const nlohmann::json& b) {
  return std::abs(a["position"][0].get<float>() - b["position"][0].get<float>()) < 0.05f &&
         std::abs(a["position"][2].get<float>() - b["position"][2].get<float>()) < 0.05f;
}

std::string Press(int frame, const std::string& path) {
  return "{\"frame\": " + std::to_string(frame) + ", \"call\": {\"object\": \"" + path +
         "\", \"component\": \"Button\", \"method\": \"Press\"}}\n";
}

std::string Call(int frame, const std::string& object, const std::string& component, const std::string& method,
                 const std::string& arg) {
  return "{\"frame\": " + std::to_string(frame) + ", \"call\": {\"object\": \"" + object + "\", \"component\": \"" +
         component + "\", \"method\": \"" + method + "\", \"arg\": \"" + arg + "\"}}\n";
}

TEST(MenuLoopTest, FromTheStartUpSceneToASavedBuildAndBackAgain) {
  const auto dir = testing_support::FreshTempDir("menu_loop");
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // nothing of the run may land in the checkout
  const std::string fresh = (dir / "fresh.json").string(), built = (dir / "built.json").string(), menu = (dir / "menu.json").string(),
                    loaded = (dir / "loaded.json").string(), script = (dir / "loop.jsonl").string();
  const std::string home_column = "Canvas/Screens/Main/Home/";
  std::ofstream(script) << Press(400, home_column + "Play")  // the preview takes six seconds
                        << Press(405, "Canvas/Screens/Maps/Panel/Sunvale/Play")
                        << "{\"frame\": 410, \"dump\": \"" + fresh + "\"}\n"
                        << Call(420, "Managers", "GameManager", "Buld", "Crate")
                        << "{\"frame\": 520, \"dump\": \"" + built + "\"}\n"
                        << Call(521, "Managers", "SaveAndLoad", "Save", "Fort")
                        << Call(522, "Managers", "GUIManager", "Exit", "")
                        << Press(530, home_column + "Saves")
                        << "{\"frame\": 531, \"dump\": \"" + menu + "\"}\n"
                        << Press(532, "Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry")
                        << "{\"frame\": 560, \"dump\": \"" + loaded + "\"}\n";
  std::vector<std::string> args = {"sandbox", "--headless", "--frames", "561", "--script", script,
                                   "--data-dir", (dir / "data").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const int code = engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data());
  std::filesystem::current_path(home);
  ASSERT_EQ(code, 0);

  // The spawned crate: the one the map did not have.
  const auto map_crates = Named(nlohmann::json::parse(std::ifstream(fresh))["objects"], "Crate");
  const nlohmann::json before = nlohmann::json::parse(std::ifstream(built));
  ASSERT_EQ(before["scene"], "Sunvale");
  nlohmann::json spawned;
  for (const auto& c : Named(before["objects"], "Crate")) {
    bool on_the_map = false;
    for (const auto& m : map_crates) on_the_map |= Near(c, m);
    if (!on_the_map) spawned = c;
  }
  ASSERT_FALSE(spawned.is_null()) << "a crate was spawned in the empty map";
  EXPECT_TRUE(std::filesystem::is_regular_file(testing_support::SaveFolderIn(dir / "data") / "Fort.xml"));

  const nlohmann::json listed = nlohmann::json::parse(std::ifstream(menu));
  ASSERT_EQ(listed["scene"], "Menu");
  int shown = 0;
  for (const auto& e : Named(listed["objects"], "Entry")) shown += e["active_in_hierarchy"].get<bool>();
  EXPECT_EQ(shown, 1) << "the one save, listed";

  const nlohmann::json after = nlohmann::json::parse(std::ifstream(loaded));
  ASSERT_EQ(after["scene"], "Sunvale");
  bool found = false;
  for (const auto& c : Named(after["objects"], "Crate")) found |= Near(c, spawned);
  EXPECT_TRUE(found) << "the spawned crate is back at " << spawned["position"].dump();
}

}  // namespace
