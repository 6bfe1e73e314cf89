// The map border's catch and respawn, world gravity settings, timed destruction and callbacks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameExtensions.h"
#include "game/scene/CustomSettings.h"
#include "game/scene/Destroy.h"
#include "game/scene/MapBorder.h"
#include "tests/support/LogLines.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

// Checks small scene components one at a time: the map border, the gravity settings, timed
// destruction, timer callbacks and the frame time display. Each test adds the component to a new
// object, or calls it directly, runs frames where time or physics matters, and reads the result
// from transforms, text, the log or the static `Physics`. Gravity and the log are shared by the
// whole process, so tests compare against a starting count or put the usual value back.
class SceneUtilitiesTest : public testing_support::SceneFixture {
 protected:
  // The crate is placed and turned before it gets its collider and body. The turn of 30 degrees is
  // there so that a respawn which reset the rotation would show.
  SceneObject* Crate(const char* name, glm::vec3 at) {
    LifecycleBatch batch;
    SceneObject* o = Make(name);
    o->transform()->SetPosition(at);
    o->transform()->SetEulerAngles({0, 30, 0});
    o->Add<BoxCollider>();
    o->Add<Rigidbody>();
    return o;
  }
};

TEST_F(SceneUtilitiesTest, TheBorderCatchesBodiesInsideItsSlabAndRespawnsThemAtRest) {
  Make("Border")->Add<MapBorder>();
  SceneObject* slab = scene().FindPath("BorderCollider");
  ASSERT_NE(slab, nullptr);
  EXPECT_TRUE(slab->Get<BoxCollider>()->isTrigger);
  EXPECT_EQ(slab->transform()->local_scale(), glm::vec3(1100, 20, 1100));

  // The slab is 1100 wide and so reaches 550 from the centre: 540 lies inside it on both axes, 600
  // outside.
  SceneObject* inside = Crate("Crate", {540, -85, -540});
  SceneObject* outside = Crate("Stray", {600, -85, 0});
  float lowest_inside = 0;
  bool respawned = false;
  for (int i = 0; i < 120 && !respawned; ++i) {
    // Recorded before the frame runs, so the height after the respawn never enters the minimum.
    // The crate starts at -85 and falls, so a height above 0 can only come from the respawn.
    lowest_inside = std::min(lowest_inside, inside->transform()->position().y);
    Frames(1);
    respawned = inside->transform()->position().y > 0;
  }
  ASSERT_TRUE(respawned);
  EXPECT_GT(lowest_inside, -91.f) << "caught as its collider reaches the slab's top at y = -90";
  EXPECT_NEAR(glm::distance(inside->transform()->position(), glm::vec3(0, 5, 0)), 0, 0.05f);
  EXPECT_NEAR(glm::length(inside->Get<Rigidbody>()->velocity()), 0, 0.25f) << "at rest";
  EXPECT_NEAR(inside->transform()->euler_angles().y, 30, 0.5f) << "rotation unchanged";
  EXPECT_TRUE(testing_support::LogMentions("Trigger EnterCrate"));

  // From -85 the stray crate needs about 1.75 s of free fall to pass -100, and it has been falling
  // since the loop above.
  Frames(120);
  EXPECT_LT(outside->transform()->position().y, -100) << "outside ±550 nothing catches it";
}

TEST_F(SceneUtilitiesTest, AColliderWithNoBodyIsIgnored) {
  auto* border = Make("Border")->Add<MapBorder>();
  SceneObject* rock = Make("Rock");
  auto* c = rock->Add<BoxCollider>();
  // The log may already hold lines from earlier work, so the count before the call is compared,
  // not zero.
  int lines = static_cast<int>(Log::Recent().size());
  border->OnTriggerEntered(*c);
  EXPECT_EQ(rock->transform()->position(), glm::vec3(0.f));
  EXPECT_EQ(static_cast<int>(Log::Recent().size()), lines);
}

TEST_F(SceneUtilitiesTest, GravitySettersReplaceOneComponent) {
  Physics::SetGravity({1, 2, 3});
  auto* settings = Make("Settings")->Add<CustomSettings>();
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0)) << "reset when the scene starts";
  // x and z are given values other than 0, so a setter that overwrote the whole vector would be
  // noticed.
  Physics::SetGravity({1, -9.81f, 3});
  settings->SetPhysicsY(-20);
  EXPECT_EQ(Physics::gravity(), glm::vec3(1, -20, 3));
  settings->SetPhysicsX(0);
  settings->SetPhysicsZ(0);
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -20, 0));
  // Gravity is static and outlives the scene, so the usual value is put back for the tests that
  // follow.
  Physics::SetGravity({0, -9.81f, 0});
}

TEST_F(SceneUtilitiesTest, TimedDestructionAndCallbacksWaitInGameTime) {
  SceneObject* now = Make("Now");
  now->Add<game::Destroy>();
  SceneObject* later = Make("Later");
  later->Add<game::Destroy>()->timer = 1;
  // The references turn false once their objects are destroyed, while the plain pointers would be
  // left dangling.
  Ref<SceneObject> now_ref = now, later_ref = later;
  Frames(1);
  EXPECT_FALSE(now_ref) << "a timer of 0 goes at the end of the first frame";
  // This makes 56 frames in all, just short of the 1 s timer at about 60 frames a second; ten more
  // go past it.
  Frames(55);
  EXPECT_TRUE(later_ref);
  Frames(10);
  EXPECT_FALSE(later_ref);

  int calls = 0;
  SceneObject* owner = Make("Owner");
  auto* any = owner->Add<BoxCollider>();
  any->StartRoutine(GameExtensions::Timer(0.5f, [&] { ++calls; }));
  // A timer without a callback must still run out quietly. The routine count of 0 at the end shows
  // that both timers finished.
  any->StartRoutine(GameExtensions::Timer(0.1f, nullptr));
  Frames(20);
  EXPECT_EQ(calls, 0);
  Frames(20);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(World::RoutineCount(), 0u);
}

}  // namespace

#include "engine/ui/Text.h"
#include "game/scene/FpsDisplay.h"

namespace {

TEST_F(SceneUtilitiesTest, FrameTimeReadOutSettlesOnTheFrameTime) {
  SceneObject* o = Make("Fps");
  auto* text = o->Add<engine::Text>();
  auto* fps = o->Add<FpsDisplay>();
  Frames(1, 1.f / 60);
  EXPECT_EQ(text->text, FpsDisplay::Format(fps->deltaTime));
  EXPECT_GT(fps->deltaTime, 0);
  EXPECT_LT(fps->deltaTime, 1.f / 60) << "the average starts at 0, overstating the rate at first";
  Frames(200, 1.f / 60);
  // 1000 / 60 = 16.67 ms, rounded to one decimal. After 200 frames the average no longer shows its
  // start at 0.
  EXPECT_EQ(text->text, "16.7 ms (60 fps)");
  EXPECT_EQ(FpsDisplay::Format(0.0125f), "12.5 ms (80 fps)");

  fps->interval = 0.5f;
  fps->timer = 0;
  text->SetText("");
  // 29 frames of 1/60 s are 0.483 s, short of the interval of 0.5 s; two more make 0.517 s and
  // bring the refresh.
  Frames(29, 1.f / 60);
  EXPECT_EQ(text->text, "") << "not refreshed before the interval";
  Frames(2, 1.f / 60);
  EXPECT_EQ(text->text, "16.7 ms (60 fps)");
}

}  // namespace
