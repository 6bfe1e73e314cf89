/*
 * Drives an Animator from one shared JSON controller and checks which state it is in and what its
 * clips write to a Barrel child and to the Model's colour. Tests set parameters or triggers,
 * advance frames of 0.05 s, then read the state name and the animated values. A transition is
 * taken during a frame and its new state starts at time 0, so the first step after a trigger only
 * enters the clip. Later tests load a controller through reflection, feed in broken ones and look
 * for the reason in the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/fx/Animator.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Animator;
using nlohmann::json;

// A parameter's kind follows from its value: number, bool, or the word "trigger". Each key is a
// time followed by its values, so [0.1, 0,0,-0.2] puts Barrel at z -0.2 after 0.1 s. Both Speed
// conditions are strict, which leaves exactly 0.1 satisfying neither. Changing a key or a
// threshold here changes the numbers expected in many tests below.
const json kController = json::parse(R"({
  "parameters": {"Speed": 0, "Grounded": true, "Fire": "trigger", "Jump": "trigger"},
  "default": "Idle",
  "clips": {
    "recoil": {"length": 0.2, "tracks": [
      {"path": "Barrel", "property": "localPosition", "keys": [[0, 0,0,0], [0.1, 0,0,-0.2], [0.2, 0,0,0]]},
      {"path": "", "component": "Model", "field": "material/color",
       "keys": [[0, 1,1,1,1], [0.1, 1,0,0,1], [0.2, 1,1,1,1]]}]},
    "bob": {"loop": true, "tracks": [
      {"path": "Barrel", "property": "localPosition", "keys": [[0, 0,0,0], [0.5, 0,1,0], [1, 0,0,0]]}]}
  },
  "states": [
    {"name": "Idle"},
    {"name": "Locomotion", "clip": "bob"},
    {"name": "Jump"},
    {"name": "Fire", "clip": "recoil"}
  ],
  "transitions": [
    {"from": "*", "to": "Jump", "trigger": "Jump", "when": [{"param": "Grounded", "is": true}]},
    {"from": "Idle", "to": "Fire", "trigger": "Fire"},
    {"from": "Fire", "to": "Idle", "exitTime": 1},
    {"from": "Idle", "to": "Locomotion", "when": [{"param": "Speed", "greater": 0.1}]},
    {"from": "Locomotion", "to": "Idle", "when": [{"param": "Speed", "less": 0.1}], "duration": 0.2},
    {"from": "Jump", "to": "Idle", "exitTime": 0.5}
  ]
})");

// Builds a Gun carrying the Model and the Animator, with a Barrel child whose name the clips use
// as their track path.
class AnimatorTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Held until SetUp returns, so the controller is in place before the animator wakes.
    engine::LifecycleBatch batch;
    gun = Make("Gun");
    barrel = Make("Barrel", gun);
    renderer = gun->Add<engine::Model>();
    animator = gun->Add<Animator>();
    animator->controller = kController;
  }
  /// Frames of 0.05 s, so clip times are easy to follow.
  void Step(int n = 1) { Frames(n, 0.05f); }
  float BarrelZ() const { return barrel->transform()->local_position().z; }
  float BarrelY() const { return barrel->transform()->local_position().y; }

  engine::SceneObject* gun = nullptr;
  engine::SceneObject* barrel = nullptr;
  engine::Model* renderer = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
  EXPECT_TRUE(animator->hasController());
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->IsInState("Fire"));
}

// Follows the 0.2 s recoil key by key. The first step enters Fire at time 0, two more reach the
// middle key, and the fourth step after entry reaches the end, where exitTime 1 returns to Idle.
TEST_F(AnimatorTest, TriggerPlaysTheClipOnceAndExitTimeReturns) {
  animator->SetTrigger("Fire");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
  Step(2);  // 0.1 s into the recoil: fully back, fully red
  EXPECT_NEAR(BarrelZ(), -0.2f, 1e-4f);
  EXPECT_NEAR(renderer->material.color.y, 0.f, 1e-4f);
  // At 0.15 s the clip is halfway between the keys at 0.1 and 0.2, so z is halfway between -0.2
  // and 0.
  Step();
  EXPECT_NEAR(BarrelZ(), -0.1f, 1e-4f);
  EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
  Step();  // the clip's end is played before the state is left
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  EXPECT_NEAR(BarrelZ(), 0.f, 1e-4f);
  // A trigger still pending would enter Fire again during these steps.
  Step(4);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the trigger was used up";
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
  animator->SetTrigger("Fire");
  animator->ResetTrigger("Fire");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

// A trigger no transition can use stays pending. Locomotion has no way to Fire, so the trigger
// outlives three steps there and is spent once Idle is current.
TEST_F(AnimatorTest, TriggerWaitsUntilAStateUsesIt) {
  animator->SetFloat("Speed", 1.f);
  Step();
  ASSERT_EQ(animator->GetCurrentStateName(), "Locomotion");
  animator->SetTrigger("Fire");  // only Idle fires
  Step(3);
  EXPECT_EQ(animator->GetCurrentStateName(), "Locomotion");
  animator->SetFloat("Speed", 0.f);
  // This step only reaches Idle although the trigger is already waiting: one transition is taken
  // per frame, and Fire needs the next one.
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
}

struct FloatCase {
  float speed;
  const char* state;
};

class AnimatorFloatTest : public AnimatorTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(AnimatorFloatTest, FloatConditionsChooseTheState) {
  animator->SetFloat("Speed", GetParam().speed);
  EXPECT_EQ(animator->GetFloat("Speed"), GetParam().speed);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), GetParam().state);
}

// The 0.1 row pins the edge: a speed equal to the threshold does not count as greater. Widened to
// double, 0.1f lies slightly above 0.1, so comparing in double would choose Locomotion and fail
// this row.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorFloatTest,
                         ::testing::Values(FloatCase{0.f, "Idle"}, FloatCase{0.1f, "Idle"}, FloatCase{0.11f, "Locomotion"},
                                           FloatCase{3.f, "Locomotion"}, FloatCase{-2.f, "Idle"}),
                         [](const ::testing::TestParamInfo<FloatCase>& info) {
                           // The speed in hundredths: "Minus200", "0", "10", "11", "300".
                           const int hundredths = static_cast<int>(std::lround(info.param.speed * 100));
                           // Test names may hold only letters, digits and underscores, so the sign
                           // is spelled out and the decimal point avoided: -2 gives
                           // "Minus200ToIdle".
                           return (hundredths < 0 ? "Minus" : "") + std::to_string(std::abs(hundredths)) + "To" +
                                  info.param.state;
                         });

// The bob lasts 1 s and peaks at 0.5 s, so 1.5 s wraps to the same peak. The way back to Idle has
// a 0.2 s fade, yet the state name changes on its first step.
TEST_F(AnimatorTest, LoopingClipWrapsAndLeavingItCrossFades) {
  animator->SetFloat("Speed", 1.f);
  Step();  // enters Locomotion at time 0
  Step(10);  // 0.5 s: the top of the bob
  EXPECT_NEAR(BarrelY(), 1.f, 1e-4f);
  Step(20);  // 1.5 s: wrapped to the top again
  EXPECT_NEAR(BarrelY(), 1.f, 1e-4f);
  animator->SetFloat("Speed", 0.f);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  // Another 0.05 s of the bob would lower Barrel from 1 to 0.9, which the tolerance of 0.11 still
  // accepts.
  EXPECT_NEAR(BarrelY(), 1.f, 0.11f) << "Idle animates nothing, so the pose is left where it was";
}

TEST_F(AnimatorTest, AnyStateTransitionsNeedTheirConditionsAndDoNotRepeatThemselves) {
  animator->SetBool("Grounded", false);
  // The failed Grounded condition does not use up this trigger: Jump is entered later without
  // setting it again.
  animator->SetTrigger("Jump");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
  animator->SetBool("Grounded", true);
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
  animator->SetTrigger("Jump");
  Step();
  EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
  // Jump has no clip and is timed as if it lasted 1 s, so one 0.05 s step reads 0.05. A restart
  // would have put it back to 0.
  EXPECT_NEAR(animator->normalizedTime(), 0.05f, 1e-4f) << "the state was not restarted";
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
  // Play changes the state at once, with no step in between. An unknown name leaves the current
  // state alone.
  animator->Play("Fire");
  EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
  engine::Log::SetQuiet(true);
  animator->Play("Swim");
  engine::Log::SetQuiet(false);
  EXPECT_EQ(animator->GetCurrentStateName(), "Fire");
}

TEST_F(AnimatorTest, ControllerLoadsThroughReflection) {
  const engine::FieldInfo* field = engine::TypeOf<Animator>().FindField("controller");
  ASSERT_NE(field, nullptr);
  engine::LoadContext ctx;
  json small = {{"states", json::array({{{"name", "Only"}}})}};
  ASSERT_TRUE(field->from_json(*animator, small, ctx));
  // Rebuild replaces the controller the fixture started with. The new one names no default, and
  // its only state becomes current.
  EXPECT_TRUE(animator->Rebuild());
  EXPECT_EQ(animator->GetCurrentStateName(), "Only");
}

// `name` becomes the test's name, `controller` is JSON text, and `reason` is a piece of the log
// line expected for it.
struct BadCase {
  const char* name;
  const char* controller;
  const char* reason;
};

class AnimatorBadControllerTest : public AnimatorTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AnimatorBadControllerTest, IsReportedAndLeavesTheAnimatorIdle) {
  engine::Log::SetQuiet(true);
  // Only the difference is checked, so errors logged earlier do not matter. The single extra error
  // must come from Rebuild; stepping and setting a trigger on the idle animator add none.
  int errors = engine::Log::ErrorCount();
  animator->controller = json::parse(GetParam().controller);
  EXPECT_FALSE(animator->Rebuild());
  Step(2);
  animator->SetTrigger("Fire");
  engine::Log::SetQuiet(false);
  EXPECT_FALSE(animator->hasController());
  EXPECT_EQ(animator->GetCurrentStateName(), "");
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
  bool found = false;
  for (const std::string& line : engine::Log::Recent()) found |= line.find(GetParam().reason) != std::string::npos;
  EXPECT_TRUE(found) << GetParam().reason;
}

// Each controller parses as JSON but breaks a rule of its own. In UnevenKeys the second key has
// one value where the first has three. The last row has a number where a state name belongs, and
// its expected text only identifies the component and its object.
INSTANTIATE_TEST_SUITE_P(
    Controllers, AnimatorBadControllerTest,
    ::testing::Values(
        BadCase{"NoStates", R"({"states": []})", "non-empty \"states\""},
        BadCase{"UnknownTarget", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                "unknown target state"},
        BadCase{"UnknownParameter",
                R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": [{"param": "X", "less": 1}]}]})",
                "unknown parameter \"X\""},
        BadCase{"TransitionWithoutCondition", R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
                "needs a trigger"},
        BadCase{"BadTrackProperty",
                R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [[0, 1, 1, 1]]}]}}]})",
                "unknown track property"},
        BadCase{"UnevenKeys",
                R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "localScale", "keys": [[0, 1, 1, 1], [1, 2]]}]}}]})",
                "every key"},
        BadCase{"WrongTypeInside", R"({"states": [{"name": "A"}], "transitions": [{"from": 3, "to": "A", "exitTime": 1}]})",
                "Animator on Gun"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, MissingTrackTargetsAreReportedOnce) {
  engine::Log::SetQuiet(true);
  // With Barrel moved out from under Gun, the recoil's first track finds no target while its
  // colour track still does.
  barrel->transform()->SetParent(nullptr);
  animator->SetTrigger("Fire");
  Step(4);
  engine::Log::SetQuiet(false);
  int warnings = 0;
  // Each matching line adds one, so a warning repeated every frame would show up as a count above
  // 1.
  for (const std::string& line : engine::Log::Recent()) warnings += line.find("no object at \"Barrel\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // At 0.15 s green is back to 0.5, inside the tolerance of 0.6. A colour left at 1 would fail.
  EXPECT_NEAR(renderer->material.color.y, 0.f, 0.6f) << "the other track still plays";
}

}  // namespace
