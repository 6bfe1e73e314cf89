// Hover balls: the target height taken at placement, the up and down buttons, holding a group at
// its height anywhere on the map and at any frame rate, an inert ball without a root body, and
// answering again after being switched off and on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "game/gadgets/HoverBall.h"
#include "tests/game/GadgetFixture.h"

using namespace engine;
using namespace game;

namespace {

class HoverBallTest : public testing_support::GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    BuildManagers(PlatformManager::Control::Mobile);
  }
  /// A hover ball at `position` (world), a child of `root` when given, with its own body and joint.
  HoverBall* Ball(glm::vec3 position, SceneObject* root = nullptr, int up = 3, int down = 4,
                  float height = 0) {
    LifecycleBatch batch;
    SceneObject* o = Make("HoverBall", root);
    o->tag = "HoverBall";
    o->transform()->SetPosition(position);
    o->transform()->SetLocalScale(glm::vec3(0.5f) /
                                  (root ? root->transform()->world_scale() : glm::vec3(1.f)));
    o->Add<SphereCollider>();
    auto* body = o->Add<Rigidbody>();
    body->SetMass(2);
    body->SetUseGravity(false);  // as in the template
    o->Add<FixedJoint>();
    auto* b = o->Add<HoverBall>();
    b->up_button = up;
    b->down_button = down;
    b->height = height;
    return b;
  }
  /// A plank of mass 8 carried by two balls under its ends.
  SceneObject* HoverPlank(glm::vec3 at, HoverBall** left = nullptr) {
    SceneObject* plank = Prop("Plank", at, 8);
    plank->transform()->SetLocalScale({3, 0.15f, 0.6f});
    HoverBall* a = Ball(at + glm::vec3(-1.2f, -0.075f, 0), plank);
    Ball(at + glm::vec3(1.2f, -0.075f, 0), plank);
    if (left) *left = a;
    return plank;
  }
};

TEST_F(HoverBallTest, APlacedBallHoldsTheHeightItWasPlacedAt) {
  SceneObject* crate = Prop("Crate", {0, 5, 0}, 4);
  HoverBall* ball = Ball({0, 5, 0}, crate);
  Frames(1);
  EXPECT_EQ(ball->parent_rig.Get(), BodyOf(crate));
  EXPECT_EQ(ball->joint->connectedBody.Get(), BodyOf(crate));
  EXPECT_FLOAT_EQ(ball->height, 5.f);
  HoverBall* saved = Ball({3, 2, 0}, Prop("Other", {3, 2, 0}, 4), 3, 4, 7.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(saved->height, 7.5f) << "a loaded ball keeps its saved target";
}

TEST_F(HoverBallTest, ButtonsMoveTheTargetBySpeedTimesFrameTime) {
  SceneObject* crate = Prop("Crate", {0, 5, 0}, 4);
  HoverBall* ball = Ball({0, 5, 0}, crate);
  HoverBall* same = Ball({0, 5, 1}, crate, 6, 6);
  Frames(1);
  Hold(3, 60);  // one second at speed 2
  EXPECT_NEAR(ball->height, 7.f, 1e-4f);
  Hold(4, 30);
  EXPECT_NEAR(ball->height, 6.f, 1e-4f);
  Hold(6, 60);
  EXPECT_NEAR(same->height, 5.f, 1e-4f) << "up and down on one number cancel";
  ball->speed = 0.5f;
  Hold(3, 120);
  EXPECT_NEAR(ball->height, 7.f, 1e-4f);
}

TEST_F(HoverBallTest, AGroupSettlesAtItsTargetFarFromTheMapCentre) {
  Physics::SetGravity({0, -9.81f, 0});
  for (float x : {0.f, 200.f}) {
    SCOPED_TRACE("at x = " + std::to_string(x));
    HoverBall* left = nullptr;
    SceneObject* plank = HoverPlank({x, 3, 40}, &left);
    Frames(1);
    const float target = left->height;
    EXPECT_NEAR(target, 2.925f, 1e-4f);
    left->height = target + 1.5f;  // raised by the buttons: both balls climb
    for (HoverBall* b : plank->GetAllInChildren<HoverBall>()) b->height = target + 1.5f;
    Frames(180);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      low = std::min(low, left->transform()->position().y);
      high = std::max(high, left->transform()->position().y);
    }
    EXPECT_NEAR(left->transform()->position().y, target + 1.5f, 0.05f);
    EXPECT_LT(high - low, 0.02f) << "settled, not bobbing";
  }
}

TEST_F(HoverBallTest, AGroupHangsAtTheSameHeightAtThirtySixtyAndAHundredTwentyFramesASecond) {
  Physics::SetGravity({0, -9.81f, 0});
  std::vector<float> heights;
  for (float fps : {30.f, 60.f, 120.f}) {
    SCOPED_TRACE("frames a second: " + std::to_string(fps));
    SceneObject* crate = Prop("Crate", {0, 3, 0}, 8);  // four times the ball's mass hangs from it
    HoverBall* ball = Ball({0, 3.5f, 0}, crate);
    Frames(static_cast<int>(3 * fps), 1.f / fps);
    heights.push_back(crate->transform()->position().y);
    EXPECT_NEAR(ball->transform()->position().y, 3.5f, 0.05f) << "at its target";
    World::Destroy(crate);
    Frames(1, 1.f / fps);
  }
  EXPECT_NEAR(heights[0], heights[1], 0.01f) << "30 against 60 frames a second";
  EXPECT_NEAR(heights[2], heights[1], 0.01f) << "120 against 60 frames a second";
}

TEST_F(HoverBallTest, SwitchedOffAndOnItAnswersItsNumbersAgain) {
  SceneObject* crate = Prop("Crate", {0, 5, 0}, 4);
  HoverBall* ball = Ball({0, 5, 0}, crate);
  Frames(1);
  ball->scene_object()->SetActive(false);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 0u) << "off: it listens to nothing";
  ball->scene_object()->SetActive(true);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 2u);
  Hold(3, 60);
  EXPECT_NEAR(ball->height, 7.f, 1e-4f) << "on again: its up number raises it";
}

TEST_F(HoverBallTest, TheHoldSpeedIsFullFarAwayAndProportionalNearTheTarget) {
  struct Case {
    float remaining, speed;
  } cases[] = {{10, 30}, {-10, -30}, {1.5f, 30}, {1, 20}, {0.5f, 10}, {-0.05f, -1}, {0, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HoverBall::HoldSpeed(c.remaining), c.speed) << c.remaining;
}

TEST_F(HoverBallTest, WithoutARootBodyItNeverReactsAndKeepsLooking) {
  SceneObject* shelf = Prop("Shelf", {0, 2, 0}, 0);  // a tagged object without a body
  HoverBall* ball = Ball({0, 2, 0}, shelf);
  Frames(1);
  EXPECT_FALSE(ball->parent_rig);
  EXPECT_EQ(ball->height, 0.f);
  EXPECT_EQ(hub->PressButton.size(), 0u);
  Hold(3, 10);
  EXPECT_EQ(ball->height, 0.f);
  // A body given to the root later is found by the per-frame hold, and the joint follows it.
  Rigidbody* late = shelf->Add<Rigidbody>();
  Frames(1);
  EXPECT_EQ(ball->parent_rig.Get(), late);
  EXPECT_EQ(ball->joint->connectedBody.Get(), late);
}

TEST_F(HoverBallTest, ResetFindsTheRootBodyAfterAWeldAndTheBallLeavesTheHubWhenRemoved) {
  SceneObject* first = Prop("First", {0, 2, 0}, 4);
  SceneObject* second = Prop("Second", {0, 2, 3}, 4);
  HoverBall* ball = Ball({0, 2, 0}, first);
  Frames(1);
  ball->transform()->SetParent(second->transform(), true);
  World::Destroy(BodyOf(first));
  Frames(2);
  EXPECT_EQ(ball->parent_rig.Get(), BodyOf(second));
  EXPECT_EQ(ball->joint->connectedBody.Get(), BodyOf(second));
  World::Destroy(ball->scene_object());
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 0u);
}

}  // namespace
