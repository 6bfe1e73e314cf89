// The gravity gun's answers on the first map, played headless through the runner
// (tests/data/gravity_script.jsonl): a crate spawned in front glows while aimed at, a click takes it
// with the beam on, a right click freezes it, and it keeps its icy edge once the view turns away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ScriptedRun.h"

namespace {

using nlohmann::json;
using testing_support::DumpFields;
using testing_support::DumpObject;

class GravityScenarioTest : public ::testing::Test {
 protected:
  json Read(const char* stage) { return run.Read(std::string("gravity_") + stage + ".json"); }
  /// The spawned crate wherever it is (held, it hangs under the carry point).
  static json Crate(const json& dump) {
    json o = DumpObject(dump["objects"], "SmallCrate");
    return o.is_null() ? DumpObject(dump["objects"], "BuldingTranform/SmallCrate") : o;
  }
  static json Feedback(const json& dump) { return DumpFields(Crate(dump), "PropFeedback"); }
  /// The rim light on the crate's model (strength in alpha).
  static json Highlight(const json& dump) {
    const json crate = Crate(dump);
    for (const auto& c : crate["children"])
      if (c["name"] == "Model") return DumpFields(c, "Model")["highlight"];
    return nullptr;
  }
  static bool Beam(const json& dump) {
    return DumpFields(DumpObject(dump["objects"], "Player/Camera/Gun"), "GraviFeedback")["beam"].get<bool>();
  }
  testing_support::ScriptedRun run{"gravity_scenario", "gravity_script.jsonl"};
};

TEST_F(GravityScenarioTest, AnAimedPropGlowsATakenOneHasTheBeamAndAFrozenOneStaysIcy) {
  ASSERT_TRUE(run.Run("Sunvale")) << "no content or script errors";

  json aimed = Read("aimed");
  ASSERT_FALSE(Crate(aimed).is_null());
  EXPECT_TRUE(Feedback(aimed)["aimed"].get<bool>());
  EXPECT_GT(Highlight(aimed)[3].get<float>(), 0.3f) << "a glow the player sees";
  EXPECT_FALSE(Beam(aimed));

  json held = Read("held");
  EXPECT_FALSE(DumpObject(held["objects"], "BuldingTranform/SmallCrate").is_null()) << "taken";
  EXPECT_TRUE(Beam(held)) << "a beam from the muzzle to the held prop";

  json frozen = Read("frozen");
  EXPECT_FALSE(Beam(frozen)) << "let go";
  EXPECT_TRUE(Feedback(frozen)["frozen"].get<bool>());
  EXPECT_TRUE(DumpFields(Crate(frozen), "Rigidbody")["isKinematic"].get<bool>());

  json away = Read("looked_away");
  EXPECT_FALSE(Feedback(away)["aimed"].get<bool>());
  EXPECT_TRUE(Feedback(away)["frozen"].get<bool>());
  const json edge = Highlight(away);
  EXPECT_GT(edge[3].get<float>(), 0.3f) << "the frozen look stays while frozen";
  EXPECT_GT(edge[2].get<float>(), edge[0].get<float>()) << "an icy, blue edge";
}

}  // namespace
