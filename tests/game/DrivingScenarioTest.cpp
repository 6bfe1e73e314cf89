// A car spawned on the first map the way the spawn menu spawns it (Buld), driven headless through
// the runner: sit down, hold forward for 3 s, stand up. On the keyboard (E and W,
// tests/data/driving_script.jsonl) and on the touch scheme (the sit button, the forward pedal and
// the stand-up button, tests/data/driving_mobile_script.jsonl).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/ScriptedRun.h"

namespace {

using nlohmann::json;

using testing_support::DumpFields;
using testing_support::DumpObject;

// Plays a recorded script through the runner once per control scheme and then judges the drive
// from the JSON dumps written along the way. Run has to succeed before Read can load a stage; the
// four stages, spawned, seated, driven and stood, are compared with one another, above all by the
// car's position. Vec turns a dumped three-number array into a vector, and the fixture's helpers
// pick the car and the managers out of a dump.
glm::vec3 Vec(const json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The prefix keeps the dumps of the two schemes apart: "driving_mobile_" and the stage "seated"
// give driving_mobile_seated.json.
struct Scheme {
  const char* control;
  const char* script;
  const char* prefix;
};

class DrivingScenarioTest : public ::testing::TestWithParam<Scheme> {
 protected:
  bool Run() { return run.Run("Sunvale", {"--control", GetParam().control}); }
  json Read(const char* stage) { return run.Read(std::string(GetParam().prefix) + stage + ".json"); }
  /// The spawned car: of the map's two cars, the one that is not parked at x = -7.
  static json SpawnedCar(const json& dump) {
    for (const auto& o : dump["objects"])
      if (o["name"] == "Car" && o["position"][0].get<float>() > -3) return o;
    // Becomes a JSON null, which the test checks for before it reads any field of the car.
    return nullptr;
  }
  static json Managers(const json& dump, const char* type) {
    return DumpFields(DumpObject(dump["objects"], "Managers"), type);
  }

  // The run is named after the scheme as well, so the two instances do not share a name.
  testing_support::ScriptedRun run{std::string("driving_") + GetParam().control, GetParam().script};
};

TEST_P(DrivingScenarioTest, TheSpawnedCarIsEnteredDrivenOverTwelveMetresAndLeft) {
  ASSERT_TRUE(Run()) << "no content or script errors";

  json spawned = Read("spawned");
  ASSERT_FALSE(SpawnedCar(spawned).is_null());
  EXPECT_EQ(DumpObject(spawned["objects"], "HUD/Play/SitButton")["active"], true)
      << "the player stands in its volume";

  json seated = Read("seated");
  // Taken from the seated dump, not the spawned one, so the drop onto the springs does not count
  // as travel.
  const glm::vec3 start = Vec(SpawnedCar(seated)["position"]);  // settled on its wheels
  EXPECT_EQ(DumpFields(SpawnedCar(seated), "Sitdown")["sit"], true);
  EXPECT_EQ(DumpObject(seated["objects"], "Player")["active"], false);
  EXPECT_EQ(Managers(seated, "GUIManager")["controller_type"], "Car");
  EXPECT_EQ(DumpObject(seated["objects"], "HUD/Car")["active"], true);
  EXPECT_EQ(DumpObject(seated["objects"], "HUD/Play")["active"], false);
  EXPECT_EQ(DumpObject(seated["objects"], "CarCamera")["active"], true);
  EXPECT_EQ(DumpFields(SpawnedCar(seated), "CarAudio")["playing"], true);

  json driven = Read("driven");
  json moving = SpawnedCar(driven);
  // Measured against the seated position, so the limits hold wherever on the map the car was
  // spawned.
  const glm::vec3 travelled = Vec(moving["position"]) - start;
  EXPECT_GT(travelled.z, 12.f) << "forward along the map, which the spawned car faces";
  EXPECT_LT(std::abs(travelled.x), 1.f);
  EXPECT_LT(std::abs(travelled.y), 0.1f) << "on its wheels on the ground";
  EXPECT_GT(DumpFields(moving, "CarAudio")["pitch"].get<float>(),
            DumpFields(moving, "CarAudio")["lowPitch"].get<float>());
  // Wheel heights are read from the car's children in the dump. A centre near 0.35 means that the
  // wheel still stands on the ground after the drive.
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
    for (const auto& c : moving["children"])
      if (c["name"] == wheel) {
        EXPECT_NEAR(c["position"][1].get<float>(), 0.35f, 0.05f) << wheel;
      }
  const glm::vec3 rig = Vec(DumpObject(driven["objects"], "CarCamera")["position"]);
  EXPECT_LT(glm::length(rig - Vec(moving["position"])), 8.f) << "the chase camera keeps up";

  json stood = Read("stood");
  // The car is looked up again in this dump, since a dump is a snapshot and the earlier ones still
  // show it occupied.
  json left = SpawnedCar(stood);
  json player = DumpObject(stood["objects"], "Player");
  EXPECT_EQ(player["active"], true);
  EXPECT_EQ(DumpFields(left, "Sitdown")["sit"], false);
  EXPECT_EQ(Managers(stood, "SitdownHelper")["sit"], false);
  EXPECT_EQ(Managers(stood, "GUIManager")["controller_type"], "Player");
  EXPECT_EQ(DumpObject(stood["objects"], "HUD/Car")["active"], false);
  EXPECT_EQ(DumpObject(stood["objects"], "HUD/Play")["active"], true);
  EXPECT_EQ(DumpObject(stood["objects"], "CarCamera")["active"], false);
  EXPECT_EQ(DumpFields(left, "CarAudio")["playing"], false);
  EXPECT_LT(glm::length(Vec(player["position"]) - Vec(left["position"])), 4.f) << "let out beside the car";
  // Height and side are left open here; z alone proves that the player moved with the car and was
  // not put back where the ride began.
  EXPECT_GT(Vec(player["position"]).z, start.z + 12) << "where the car took the player";
}

// The name generator labels the instances "pc" and "mobile" in place of bare indices.
INSTANTIATE_TEST_SUITE_P(Schemes, DrivingScenarioTest,
                         ::testing::Values(Scheme{"pc", "driving_script.jsonl", "driving_"},
                                           Scheme{"mobile", "driving_mobile_script.jsonl",
                                                  "driving_mobile_"}),
                         [](const auto& info) { return std::string(info.param.control); });

}  // namespace
