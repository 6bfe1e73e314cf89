// Changing scenes goes through the engine context: a map left and entered again is the same map,
// with nothing of the scenes in between left over, and a reset leaves nothing at all.
#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Object.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineContext::Current().Reset();
    baseline = Object::LiveCount();
  }
  void TearDown() override { EngineContext::Current().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Frame(1.f / 60);
  }
  size_t baseline = 0;
};

TEST_F(SceneChangeTest, AMapLeftAndEnteredAgainIsTheSameMap) {
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
  Frames(30);
  const size_t map_objects = World::Active().object_count();
  ASSERT_GT(map_objects, 50u);

  // Round trips through other scenes; templates they load stay in the resource library, so the
  // second round trip must end exactly where the first did.
  std::vector<size_t> live_after_trip;
  for (int trip = 0; trip < 2; ++trip) {
    for (const char* next : {"UiDemo", "Demo", "Sunvale"}) {
      ASSERT_TRUE(SceneLoader::LoadScene(next));
      Frames(1);  // the change happens at the end of this frame
      EXPECT_EQ(World::Active().name(), next);
      Frames(30);
    }
    EXPECT_EQ(World::Active().object_count(), map_objects);
    live_after_trip.push_back(Object::LiveCount());
  }
  EXPECT_EQ(live_after_trip[0], live_after_trip[1]) << "nothing of the scenes in between is left over";
  EXPECT_EQ(World::Persistent().object_count(), 0u);
}

TEST_F(SceneChangeTest, AResetLeavesNoObjectAlive) {
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
  Frames(10);
  Ref<SceneObject> player = World::Active().FindPath("Player");
  ASSERT_TRUE(player);
  EngineContext::Current().Reset();
  EXPECT_EQ(Object::LiveCount(), baseline);
  EXPECT_FALSE(player) << "a handle kept across a reset reads as gone";
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale")) << "a reset context starts afresh";
}

}  // namespace
