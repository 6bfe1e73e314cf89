// The first map played headless through the runner: it loads cleanly, and the player walks,
// looks, jumps and pauses from scripted keys and mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "tests/support/TempDir.h"

namespace {

// Writes a script of one JSON command per line, has the runner play it headless, and judges the
// run from the two world dumps it leaves. Object searches a dump depth first for a full path and
// gives null when nothing matches; Fields then picks one component's fields out of the object
// found.
nlohmann::json Object(const nlohmann::json& objects, const std::string& path) {
  for (const auto& o : objects) {
    if (o["path"] == path) return o;
    if (auto c = Object(o["children"], path); !c.is_null()) return c;
  }
  return nullptr;
}

// Null when the object has no such component, so comparing one of its fields with true fails. The
// object itself must exist, since a const null cannot be indexed.
nlohmann::json Fields(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  return nullptr;
}

TEST(MapScenarioTest, ThePlayerWalksLooksJumpsAndPausesOnTheKeyboard) {
  auto dir = testing_support::FreshTempDir("map_scenario");
  const std::string script = (dir / "play.jsonl").string();
  const std::string walked = (dir / "walked.json").string(), paused = (dir / "paused.json").string();
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // runner reads it. W is released at frame 100, before the mouse turns the view at 110, which
  // keeps the walk along z.
  std::ofstream(script) << "{\"frame\": 10, \"key\": \"KeyW\", \"down\": true}\n"
                           "{\"frame\": 100, \"key\": \"KeyW\", \"down\": false}\n"
                           "{\"frame\": 110, \"mouse_move\": [300, 0]}\n"
                           "{\"frame\": 150, \"key\": \"Space\", \"down\": true}\n"
                           "{\"frame\": 160, \"dump\": \"" +
                               walked +
                               "\"}\n"
                               "{\"frame\": 200, \"key\": \"Escape\", \"down\": true}\n"
                               "{\"frame\": 210, \"dump\": \"" +
                               paused + "\"}\n";
  std::vector<std::string> args = {"sandbox", "--headless", "--scene", "Sunvale", "--frames", "211", "--script", script,
                                   "--data-dir", (dir / "data").string()};
  // These pointers lead into the strings of args, which must stay unchanged until the runner
  // returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_EQ(engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data()), 0) << "the map has no content errors";

  nlohmann::json d = nlohmann::json::parse(std::ifstream(walked));
  nlohmann::json player = Object(d["objects"], "Player");
  ASSERT_FALSE(player.is_null());
  // W is held for 90 frames, 1.5 s at 60 a second, so z goes from -4 to about 5.
  EXPECT_NEAR(player["position"][2].get<float>(), -4 + 6 * 1.5, 1.0) << "about 1.5 s of walking forward at 6 m/s";
  EXPECT_GT(player["position"][1].get<float>(), 1.3) << "in the air after the jump";
  EXPECT_NEAR(Object(d["objects"], "Player/Camera")["local_euler"][1].get<float>(), 60, 0.5)
      << "300 pixels of mouse at sensitivity 6 turn the view 60 degrees";

  nlohmann::json p = nlohmann::json::parse(std::ifstream(paused));
  EXPECT_EQ(p["time_scale"], 0.0);
  EXPECT_EQ(Fields(Object(p["objects"], "Managers"), "GameManager")["pause"], true);
  EXPECT_EQ(Object(p["objects"], "HUD/PauseMenu")["active"], true);
  EXPECT_EQ(Object(p["objects"], "HUD/Play/KeyboardInfo")["active"], true) << "keyboard hints on the keyboard scheme";
}

}  // namespace
