// The ready-made contraptions of the first map played headless through the runner: the thruster
// crate climbs while its number is held and stops pushing on release, the hover plank holds its
// height, and a stick of dynamite throws the crates stacked beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"

namespace {

using nlohmann::json;

/// Every object of a dump, depth first.
std::vector<json> All(const json& dump) {
  std::vector<json> out;
  std::function<void(const json&)> walk = [&](const json& o) {
    out.push_back(o);
    for (const auto& c : o["children"]) walk(c);
  };
  for (const auto& o : dump["objects"]) walk(o);
  return out;
}

json Fields(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return c["fields"];
  return nullptr;
}

json Child(const json& object, const std::string& name) {
  for (const auto& c : object["children"])
    if (c["name"] == name) return c;
  return nullptr;
}

/// The root object named `name` that has a child named `child`.
json RootWith(const json& dump, const std::string& name, const std::string& child) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name && !Child(o, child).is_null()) return o;
  return nullptr;
}

float Y(const json& o) { return o["position"][1].get<float>(); }

class GadgetScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / "gadget_scenario";
    std::filesystem::create_directories(dir);
  }
  std::string Path(const char* name) { return (dir / name).string(); }
  json Read(const char* name) { return json::parse(std::ifstream(Path(name))); }
  std::filesystem::path dir;
};

TEST_F(GadgetScenarioTest, TheMapsContraptionsClimbHoverAndBlowUp) {
  const std::string script = Path("play.jsonl");
  std::ofstream(script) << "{\"frame\": 30, \"dump\": \"" << Path("before.json") << "\"}\n"
                        << "{\"frame\": 31, \"key\": \"Alpha1\", \"down\": true}\n"
                        << "{\"frame\": 120, \"dump\": \"" << Path("rising.json") << "\"}\n"
                        << "{\"frame\": 121, \"key\": \"Alpha1\", \"down\": false}\n"
                        << "{\"frame\": 150, \"dump\": \"" << Path("released.json") << "\"}\n"
                        << "{\"frame\": 151, \"key\": \"Alpha5\", \"down\": true}\n"
                        << "{\"frame\": 153, \"key\": \"Alpha5\", \"down\": false}\n"
                        << "{\"frame\": 330, \"dump\": \"" << Path("after.json") << "\"}\n";
  std::vector<std::string> args = {"sandbox", "--headless", "--scene", "Sunvale", "--frames", "331", "--script", script,
                                   "--data-dir", Path("data")};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_EQ(engine::RunFromCommandLine(static_cast<int>(argv.size()), argv.data()), 0) << "no content errors";

  json before = Read("before.json"), rising = Read("rising.json"), released = Read("released.json"),
       after = Read("after.json");

  // The thruster crate on its stand.
  json rocket0 = RootWith(before, "Crate", "Thruster"), rocket1 = RootWith(rising, "Crate", "Thruster"),
       rocket2 = RootWith(released, "Crate", "Thruster");
  ASSERT_FALSE(rocket0.is_null());
  json flame = Child(Child(rocket1, "Thruster"), "Flame");
  EXPECT_FALSE(Fields(Child(Child(rocket0, "Thruster"), "Flame"), "ParticleSystem")["isPlaying"].get<bool>());
  EXPECT_GT(Y(rocket1), Y(rocket0) + 2) << "climbs while number 1 is held";
  EXPECT_GT(Fields(rocket1, "Rigidbody")["velocity"][1].get<float>(), 1.f);
  EXPECT_TRUE(Fields(flame, "ParticleSystem")["isPlaying"].get<bool>());
  EXPECT_GT(Fields(flame, "ParticleSystem")["particleCount"].get<int>(), 10);
  EXPECT_TRUE(Fields(Child(rocket1, "Thruster"), "AudioSource")["isPlaying"].get<bool>());
  EXPECT_LT(Fields(rocket2, "Rigidbody")["velocity"][1].get<float>(), Fields(rocket1, "Rigidbody")["velocity"][1].get<float>() - 2)
      << "after the release only gravity acts";
  EXPECT_FALSE(Fields(Child(Child(rocket2, "Thruster"), "Flame"), "ParticleSystem")["isPlaying"].get<bool>()) << "flame out";
  EXPECT_FALSE(Fields(Child(rocket2, "Thruster"), "AudioSource")["isPlaying"].get<bool>());

  // The hover plank stays where its balls hold it, all along.
  for (const json* d : {&before, &rising, &after}) {
    json plank = RootWith(*d, "Plank", "HoverBall");
    ASSERT_FALSE(plank.is_null());
    EXPECT_NEAR(Y(plank), 1.8f, 0.05f) << "frame " << (*d)["frame"];
    EXPECT_EQ(Fields(Child(plank, "HoverBall"), "HoverBall")["parent_rig"], "Plank");
  }

  // The stack beside the dynamite is thrown apart; the stick is gone and its blast still smokes.
  auto stack = [](const json& d) {
    std::vector<json> crates;
    for (const auto& o : d["objects"])
      if (o["name"] == "Crate" && Child(o, "Thruster").is_null() && std::abs(o["position"][0].get<float>()) < 3 &&
          std::abs(o["position"][2].get<float>() - 26) < 1)
        crates.push_back(o);
    return crates;
  };
  EXPECT_EQ(stack(before).size(), 6u);
  EXPECT_EQ(stack(after).size(), 0u) << "every crate of the stack moved";
  int sticks = 0, blasts = 0;
  for (const json& o : All(after)) {
    sticks += !Fields(o, "Dynamite").is_null();
    blasts += o["name"] == "Explosion";
  }
  EXPECT_EQ(sticks, 0);
  EXPECT_EQ(blasts, 1);
}

}  // namespace
