// A contraption built on the first map the way a player builds it, played headless through the
// runner (tests/data/building_script.jsonl): three parts spawned with Buld, the tool gun (Q, the
// tool menu's mode choice SetToolMode, and left clicks) welds both crates onto the plate and fits
// two thrusters and a hover ball, the panel's force is set, and back with the gravity gun in hand the
// hover number raises the group and the push number flies it forward. Z then takes the steps back
// one by one until three loose parts remain.
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/ScriptedRun.h"

namespace {

using nlohmann::json;

using testing_support::DumpFields;
// Plays one scripted run of the map and then checks the JSON dumps it left, one for each stage.
// Roots, Children and DumpFields narrow a dump to named objects and a component's fields, and the
// test follows the plate from spawning through welding, fitting and flight to undo. Each dump is a
// separate snapshot, so the plate is looked up again in every stage, while earlier positions are
// kept for comparison. Run has to come before Read, which needs its output.
std::vector<json> Roots(const json& dump, const std::string& name) {
  std::vector<json> out;
  for (const auto& o : dump["objects"])
    if (o["name"] == name) out.push_back(o);
  return out;
}

// Looks at direct children only, so a part nested deeper is not found; no match gives an empty
// list.
std::vector<json> Children(const json& object, const std::string& name) {
  std::vector<json> out;
  for (const auto& c : object["children"])
    if (c["name"] == name) out.push_back(c);
  return out;
}

// Reads the length of the undo history; at(0) throws when the dump has no Managers object, where
// plain indexing would be undefined.
size_t Records(const json& dump) {
  return DumpFields(Roots(dump, "Managers").at(0), "BackManager")["back_storage"].size();
}

/// The notices shown in the toast area, top first.
std::vector<std::string> Toasts(const json& dump) {
  return testing_support::DumpFields(testing_support::DumpObject(dump["objects"], "HUD/Always/Toasts"), "ToastArea")["shown"]
      .get<std::vector<std::string>>();
}

// Expects an array of at least three numbers and ignores further ones.
glm::vec3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

class BuildingScenarioTest : public ::testing::Test {
 protected:
  bool Run() { return run.Run("Sunvale"); }
  // Turns a stage name into its dump's file name: "welded" becomes building_welded.json.
  json Read(const char* name) { return run.Read(std::string("building_") + name + ".json"); }
  testing_support::ScriptedRun run{"building_scenario", "building_script.jsonl"};
};

TEST_F(BuildingScenarioTest, ThreePartsWeldedFittedFlownAndUndoneStepByStep) {
  ASSERT_TRUE(Run()) << "no content or script errors";

  json spawned = Read("spawned");
  ASSERT_EQ(Roots(spawned, "Plate").size(), 1u);
  ASSERT_EQ(Roots(spawned, "SmallCrate").size(), 2u);
  EXPECT_EQ(Records(spawned), 3u) << "one record a spawn";

  json picked = Read("picked");
  int glowing = 0;
  for (const json& crate : Roots(picked, "SmallCrate"))
    if (DumpFields(crate, "PropFeedback")["picked"] == true) {
      ++glowing;
      EXPECT_GT(DumpFields(Children(crate, "Model").at(0), "Model")["highlight"][3].get<float>(), 0.3f);
    }
  EXPECT_EQ(glowing, 1) << "the weld's first pick keeps its glow until the second";
  EXPECT_EQ(Toasts(picked), std::vector<std::string>{"Pick the second prop"});

  json welded = Read("welded");
  ASSERT_EQ(Roots(welded, "Plate").size(), 1u);
  json plate = Roots(welded, "Plate")[0];
  EXPECT_GT(DumpFields(plate, "PropFeedback")["flash"].get<float>(), 0.f) << "the new group's brief outline";
  EXPECT_TRUE(Roots(welded, "SmallCrate").empty()) << "both crates are parts of the plate's group";
  ASSERT_EQ(Children(plate, "SmallCrate").size(), 2u);
  // A welded crate gives up its own Rigidbody, so the whole group moves as the plate's single
  // body.
  for (const json& crate : Children(plate, "SmallCrate"))
    EXPECT_TRUE(DumpFields(crate, "Rigidbody").is_null());
  // The masses are not added up: with two crates of 8 each the sum would be 31.
  EXPECT_FLOAT_EQ(DumpFields(plate, "Rigidbody")["mass"].get<float>(), 15) << "the second body's mass";
  // Three spawns and two welds make 5 records; the two thrusters and the ball later bring them to
  // 8.
  EXPECT_EQ(Records(welded), 5u);

  json fitted = Read("fitted");
  plate = Roots(fitted, "Plate").at(0);
  ASSERT_EQ(Children(plate, "Thruster").size(), 2u);
  ASSERT_EQ(Children(plate, "HoverBall").size(), 1u);
  for (const json& t : Children(plate, "Thruster"))
    EXPECT_FLOAT_EQ(DumpFields(t, "Thruster")["force"].get<float>(), 60);
  EXPECT_EQ(Records(fitted), 8u);
  // Taken before the flight, in dump order, so that each part can be compared by index afterwards.
  std::vector<glm::vec3> parts_at;  // the parts' places in the group
  for (const json& c : plate["children"]) parts_at.push_back(Vec(c["local_position"]));

  json hovering = Read("hovering");
  plate = Roots(hovering, "Plate").at(0);
  EXPECT_GT(Vec(plate["position"]).y, 3.f) << "the hover number raised the group about 3 m";

  json flying = Read("flying");
  plate = Roots(flying, "Plate").at(0);
  const glm::vec3 velocity = Vec(DumpFields(plate, "Rigidbody")["velocity"]);
  EXPECT_GT(velocity.z, 5.f) << "the thrusters drive it forward";
  EXPECT_NEAR(velocity.y, 0.f, 0.5f) << "at the height the ball holds";
  // Measured against the hovering dump, as plate already refers to the flying one here.
  EXPECT_GT(Vec(plate["position"]).z, Vec(Roots(hovering, "Plate")[0]["position"]).z + 2);
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(plate["children"].size(), parts_at.size());
  for (size_t i = 0; i < parts_at.size(); ++i)
    EXPECT_NEAR(glm::distance(Vec(plate["children"][i]["local_position"]), parts_at[i]), 0.f, 1e-3f)
        << plate["children"][i]["name"] << ": one body, no part moved within it";
  for (const json& t : Children(plate, "Thruster"))
    EXPECT_TRUE(DumpFields(Children(t, "Flame").at(0), "ParticleSystem")["isPlaying"].get<bool>());

  // Undo goes from the newest step to the oldest: ball, thrusters, then welds. Each takes one
  // record, so 8 falls to 3 and only the spawns remain.
  struct Step {
    const char* dump;
    size_t thrusters, balls, crates_in_group, records;
    const char* notice;  // the newest in the toast area
  } steps[] = {
      {"undo1", 2, 0, 2, 7, "Undid: Hover ball"}, {"undo2", 1, 0, 2, 6, "Undid: Thruster"},
      {"undo3", 0, 0, 2, 5, "Undid: Thruster"},   {"undo4", 0, 0, 1, 4, "Undid: weld"},
      {"undo5", 0, 0, 0, 3, "Undid: weld"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dump);
    json d = Read(s.dump);
    plate = Roots(d, "Plate").at(0);
    EXPECT_EQ(Children(plate, "Thruster").size(), s.thrusters);
    EXPECT_EQ(Children(plate, "HoverBall").size(), s.balls);
    EXPECT_EQ(Children(plate, "SmallCrate").size(), s.crates_in_group);
    // The two crates are either loose or in the group: after undo4 one is in it, which leaves 2 -
    // 1 = 1 at the top level. The count in the group is at most 2, so the unsigned subtraction
    // cannot wrap.
    EXPECT_EQ(Roots(d, "SmallCrate").size(), 2 - s.crates_in_group);
    for (const json& crate : Roots(d, "SmallCrate"))
      EXPECT_FLOAT_EQ(DumpFields(crate, "Rigidbody")["mass"].get<float>(), 8)
          << "its own body back, of its recorded mass";
    EXPECT_EQ(Records(d), s.records);
    // Stops here on an empty list, because back() below needs at least one notice.
    ASSERT_FALSE(Toasts(d).empty());
    EXPECT_EQ(Toasts(d).back(), s.notice);
    EXPECT_LE(Toasts(d).size(), 3u) << "a short queue, never a wall of notices";
  }

  json loose = Read("loose");
  EXPECT_EQ(Roots(loose, "Plate").size() + Roots(loose, "SmallCrate").size(), 3u);
  for (const char* name : {"Plate", "SmallCrate"})
    for (const json& o : Roots(loose, name)) {
      EXPECT_FALSE(DumpFields(o, "Rigidbody").is_null());
      // A loose part still has children of its own, such as a crate's Model, so the tag is checked
      // and not the number of children.
      for (const auto& c : o["children"]) EXPECT_EQ(c["tag"], "Untagged") << "three loose parts";
      EXPECT_LT(Vec(o["position"]).y, 1.f) << "down on the ground again";
    }
}

}  // namespace
