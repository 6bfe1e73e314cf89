// The parameter panel: setters and their read-outs, the player's values taking effect at once,
// and its records and the registry's reference to it in content, copies and the dump.
#include <gtest/gtest.h>

#include "engine/app/ContentLoader.h"
#include "engine/app/StateDump.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/gadgets/Parameter.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Checks a panel's setters directly, then the same panel filled from JSON through the content
// loader. The first two tests build objects by hand, hang Text components on the panel as
// read-outs and compare the stored value with the shown text. The last two go through ErrorsOf,
// which builds objects into the fixture's scene and reports how many errors that caused. The
// loading test needs the managers built first, then finds its objects by name, clones one and
// reads the state dump.
class ParameterTest : public testing_support::GameFixture {
 protected:
  Text* Readout(const char* name) { return Make(name)->Add<Text>(); }
  // Takes the difference of a running error counter, so errors from earlier calls do not count
  // towards this text. The objects stay in the scene after the call, which lets a test look them
  // up by name afterwards.
  int ErrorsOf(const std::string& text) {
    Log::SetQuiet(true);
    int before = ContentLoader::ErrorCount();
    ContentLoader::BuildObjects(text, "test.json", scene());
    Log::SetQuiet(false);
    return ContentLoader::ErrorCount() - before;
  }
};

// The expected texts have at most seven significant digits: 1234.5678 shows as 1234.568, and
// 12345678 turns into 1.234568E+07 with a signed two-digit exponent.
TEST_F(ParameterTest, SettersStoreTheValuesAndShowThemInTheFloatTextForm) {
  auto* p = Make("Panel")->Add<Parameter>();
  p->thrusterSettings.force_text = Readout("Force");
  p->hoverSerttings.speed_text = Readout("Speed");
  p->dynamiteSettings.time_text = Readout("Time");
  // A case pairs a setter with the addresses of the field and the read-out it must change, so one
  // loop covers three setters. The addresses point into p, which has to stay alive until the loop
  // ends.
  struct Case {
    void (Parameter::*set)(float);
    float value;
    const float* stored;
    const Ref<Text>* text;
    const char* shown;
  } cases[] = {
      {&Parameter::SetThusterValue, 1234.5678f, &p->thrusterSettings.force, &p->thrusterSettings.force_text, "1234.568"},
      {&Parameter::SetThusterValue, 800, &p->thrusterSettings.force, &p->thrusterSettings.force_text, "800"},
      {&Parameter::SetHoverValue, 0.1f, &p->hoverSerttings.speed, &p->hoverSerttings.speed_text, "0.1"},
      {&Parameter::SetHoverValue, -2.5f, &p->hoverSerttings.speed, &p->hoverSerttings.speed_text, "-2.5"},
      {&Parameter::SetDynamiteValue, 12345678, &p->dynamiteSettings.time, &p->dynamiteSettings.time_text, "1.234568E+07"},
      {&Parameter::SetDynamiteValue, 0, &p->dynamiteSettings.time, &p->dynamiteSettings.time_text, "0"},
  };
  for (const Case& c : cases) {
    (p->*c.set)(c.value);
    // Exact equality on purpose: rounding belongs to the read-out, and the stored float must be
    // the one passed in.
    EXPECT_EQ(*c.stored, c.value) << c.shown;
    EXPECT_EQ((*c.text)->text, c.shown);
  }
  // Button numbers are taken as given (a gadget on a number outside 0..9 simply never fires).
  p->SetThusterPush(3);
  p->SetThusterPull(12);
  p->SetHoverUp(-1);
  p->SetHoverDown(9);
  p->SetDynamiteButton(0);
  EXPECT_EQ(p->thrusterSettings.push_button, 3);
  EXPECT_EQ(p->thrusterSettings.pull_button, 12);
  EXPECT_EQ(p->hoverSerttings.up_button, -1);
  EXPECT_EQ(p->hoverSerttings.down_button, 9);
  EXPECT_EQ(p->dynamiteSettings.button, 0);
  auto* bare = Make("Bare")->Add<Parameter>();  // without read-outs the values are still stored
  bare->SetHoverValue(3);
  EXPECT_EQ(bare->hoverSerttings.speed, 3.f);
}

TEST_F(ParameterTest, PlayerValuesTakeEffectAtOnce) {
  auto* p = Make("Panel")->Add<Parameter>();
  auto* player = Make("Player")->Add<PlayerControllerRigidbody>();
  p->playerSettings.player_controller = player;
  p->playerSettings.speed_text = Readout("Walk");
  p->playerSettings.jump_text = Readout("Jump");
  p->SetPlayerSpeedValue(9.5f);
  p->SetPlayerJumpValue(7);
  p->SetPlayerFlySpeedValue(20);  // no read-out for it: the value still goes through
  // No frame runs between the setters and these checks, so the panel has to write into the player
  // within the call itself.
  EXPECT_EQ(player->playerSpeed, 9.5f);
  EXPECT_EQ(player->JumpVelocity, 7.f);
  EXPECT_EQ(player->fly_speed, 20.f);
  EXPECT_EQ(p->playerSettings.speed_text->text, "9.5");
  EXPECT_EQ(p->playerSettings.jump_text->text, "7");
}

TEST_F(ParameterTest, RecordsAndTheRegistryReferenceLoadCopyAndDump) {
  BuildManagers(PlatformManager::Control::Pc);
  // Panel comes before Player in the array and still names it, so a reference to an object further
  // down must resolve. "Panel/Force" is a path from a root object down to its child.
  ASSERT_EQ(ErrorsOf(R"([
    {"name": "Panel", "components": [{"type": "Parameter", "fields": {
       "thrusterSettings": {"push_button": 1, "pull_button": 2, "force": 800, "force_text": "Panel/Force"},
       "dynamiteSettings": {"button": 5, "time": 3},
       "playerSettings": {"player_controller": "Player"}}}],
     "children": [{"name": "Force", "components": [{"type": "Text"}]}]},
    {"name": "Player", "components": [{"type": "PlayerControllerRigidbody"}]},
    {"name": "Registry", "components": [{"type": "ScriptHelper", "fields": {"parameter": "Panel"}}]}])"),
            0);
  SceneObject* panel = SceneObject::Find("Panel");
  auto* p = panel->Get<Parameter>();
  EXPECT_EQ(p->thrusterSettings.force, 800.f);
  EXPECT_EQ(p->thrusterSettings.force_text.Get(),
            panel->transform()->Find("Force")->scene_object()->Get<Text>());
  EXPECT_EQ(p->dynamiteSettings.button, 5);
  EXPECT_TRUE(p->playerSettings.player_controller);
  auto* registry = SceneObject::Find("Registry")->Get<ScriptHelper>();
  // The content gives an object's name, but the field holds a component: the reference must end at
  // the Parameter on Panel.
  EXPECT_EQ(registry->parameter.Get(), p) << "found by its class name";

  SceneObject* copy = World::Clone(*panel);
  auto* q = copy->Get<Parameter>();
  EXPECT_EQ(q->thrusterSettings.push_button, 1);
  EXPECT_EQ(q->thrusterSettings.force_text.Get(),
            copy->transform()->Find("Force")->scene_object()->Get<Text>())
      << "a read-out inside the copy is the copy's";
  // Player is not under Panel, so cloning Panel makes no second Player, and both panels drive the
  // same one.
  EXPECT_EQ(q->playerSettings.player_controller.Get(), p->playerSettings.player_controller.Get()) << "outside: kept";

  nlohmann::json dump = StateDump::Capture();
  bool seen = false;
  // The type is compared first, so the parameter field is looked up just for ScriptHelper entries;
  // operator[] on a const json must not be given an absent key. One match is enough, whichever
  // object carries it.
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c["type"] == "ScriptHelper" && c["fields"]["parameter"] == "Panel") seen = true;
  EXPECT_TRUE(seen) << "the registry's parameter dumps as a path";
}

// Each mistake must add exactly one error: neither silence nor a chain of follow-up reports
// passes.
TEST_F(ParameterTest, ContentMistakesInRecordsAreReported) {
  EXPECT_EQ(ErrorsOf(R"({"name": "A", "components": [{"type": "Parameter", "fields": {
                          "hoverSerttings": {"up_buton": 3}}}]})"),
            1)
      << "an unknown member";
  EXPECT_EQ(ErrorsOf(R"({"name": "B", "components": [{"type": "Parameter", "fields": {
                          "hoverSerttings": {"speed": "fast"}}}]})"),
            1)
      << "a member of the wrong type";
  // A plain number where a record of fields is expected.
  EXPECT_EQ(ErrorsOf(R"({"name": "C", "components": [{"type": "Parameter", "fields": {"hoverSerttings": 3}}]})"), 1);
  // D exists, so the name itself resolves; the error has to come from the missing Parameter on it.
  EXPECT_EQ(ErrorsOf(R"([{"name": "D"}, {"name": "E", "components": [{"type": "ScriptHelper", "fields": {"parameter": "D"}}]}])"),
            1)
      << "the registry's parameter names an object without the panel";
}

}  // namespace
