// Thrusters: push and pull on their numbers at their own position, a second's hold giving a
// second's impulse at any frame rate, the heavy-body factor, the flame and the sound, finding
// their group's body again after a weld, and answering again after being switched off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/gadgets/Thruster.h"
#include "tests/game/GadgetFixture.h"

using namespace engine;
using namespace game;

namespace {

class ThrusterTest : public testing_support::GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    BuildManagers(PlatformManager::Control::Mobile);
  }
  /// A thruster on `root` at `local` (facing the root's +z), with a flame and a looping sound.
  Thruster* Fit(SceneObject* root, glm::vec3 local = glm::vec3(0.f), int push = 1, int pull = 2,
                float force = 100) {
    LifecycleBatch batch;  // fields first, as in a template
    SceneObject* t = Make("Thruster", root);
    t->tag = "Thruster";
    t->transform()->SetLocalPosition(local);
    auto* flame = Make("Flame", t)->Add<ParticleSystem>();
    flame->playOnCreate = false;
    auto* smoke = Make("Smoke", flame->scene_object())->Add<ParticleSystem>();
    smoke->playOnCreate = false;
    auto* sound = t->Add<SoundSource>();
    sound->sound = "gen:thruster";
    sound->loop = true;
    sound->playOnCreate = false;
    auto* th = t->Add<Thruster>();
    th->push_button = push;
    th->pull_button = pull;
    th->force = force;
    th->fire = flame;
    return th;
  }
  /// Holds `number` so that its force acts for `seconds` (the first frame raises the number, the
  /// force acts from the next physics step on, until the release), `fps` frames a second.
  void HoldFor(int number, float seconds, float fps = 60) {
    keys->ButtonDown(number);
    Frames(static_cast<int>(std::lround(seconds * fps)) + 1, 1.f / fps);
    keys->ButtonUp(number);
  }
  /// Velocity of `o` along +z after holding `number` for a second.
  float SpeedAfterASecond(SceneObject* o, int number) {
    HoldFor(number, 1);
    Frames(2);
    return BodyOf(o)->velocity().z;
  }
};

TEST_F(ThrusterTest, PushesAndPullsTheGroupBodyAlongItsForwardAxis) {
  SceneObject* crate = Prop("Crate", {0, 0, 0}, 20);
  Fit(crate);
  Frames(1);
  const float pushed = SpeedAfterASecond(crate, 1);
  // 100 N for a second on 20 kg, give or take the one physics step a frame boundary may add.
  EXPECT_NEAR(pushed, 100 * 1.f / 20, 100 * 0.02f / 20 + 1e-3f);
  Frames(10);
  EXPECT_NEAR(BodyOf(crate)->velocity().z, pushed, 1e-3f) << "nothing pushes after the release";
  EXPECT_NEAR(SpeedAfterASecond(crate, 2), 0.f, 1e-3f) << "pulling takes the speed away again";
}

TEST_F(ThrusterTest, PushAndPullOnOneNumberCancelExceptAtMass500) {
  struct Case {
    float mass;
    float net_factor;  // push factor minus pull factor
  } cases[] = {{20, 0}, {1000, 0}, {500, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mass " + std::to_string(c.mass));
    TearDown();
    SetUp();
    SceneObject* crate = Prop("Crate", {0, 0, 0}, c.mass);
    Fit(crate, glm::vec3(0.f), 3, 3, 50);
    Frames(1);
    EXPECT_NEAR(SpeedAfterASecond(crate, 3), c.net_factor * 50 * 1.f / c.mass, c.net_factor * 50 * 0.02f / c.mass + 1e-3f);
  }
}

TEST_F(ThrusterTest, ASecondsHoldLiftsTheSameAtThirtySixtyAndAHundredTwentyFramesASecond) {
  // A thruster under a crate on the ground, facing up: the crate climbs at force/mass − g while the
  // number is held, however often the frames come.
  Physics::SetGravity({0, -9.81f, 0});
  SceneObject* ground = Prop("Ground", {0, -0.5f, 0}, 0, "Untagged", "Default");
  ground->transform()->SetLocalScale({40, 1, 40});
  const float force = 400, mass = 20, climb = force / mass - 9.81f;
  std::vector<float> heights;
  for (float fps : {30.f, 60.f, 120.f}) {
    SCOPED_TRACE("frames a second: " + std::to_string(fps));
    SceneObject* crate = Prop("Crate", {0, 0.5f, 0}, mass);
    Thruster* th = Fit(crate, {0, -0.5f, 0}, 1, 2, force);
    th->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(1, 0, 0)));  // forward: up
    Frames(30, 1.f / fps);
    const float start = crate->transform()->position().y;
    HoldFor(1, 1, fps);
    EXPECT_NEAR(BodyOf(crate)->velocity().y, climb, 0.03f * climb) << "a second's climb at force/mass - g";
    heights.push_back(crate->transform()->position().y - start);
    World::Destroy(crate);
    Frames(1, 1.f / fps);
  }
  EXPECT_NEAR(heights[0], heights[1], 0.03f * heights[1]) << "30 against 60 frames a second";
  EXPECT_NEAR(heights[2], heights[1], 0.03f * heights[1]) << "120 against 60 frames a second";
  EXPECT_GT(heights[1], 0.9f * climb / 2) << "it climbed from rest";
}

TEST_F(ThrusterTest, SwitchedOffAndOnItAnswersItsNumbersAgain) {
  SceneObject* crate = Prop("Crate", {0, 0, 0}, 20);
  Thruster* th = Fit(crate);
  Frames(1);
  th->scene_object()->SetActive(false);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 0u) << "off: it listens to nothing";
  th->scene_object()->SetActive(true);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 2u);
  EXPECT_EQ(hub->UpButton.size(), 2u);
  EXPECT_NEAR(SpeedAfterASecond(crate, 1), 5.f, 0.11f) << "on again: it pushes";
}

TEST_F(ThrusterTest, HeavyBodiesGetAHundredfoldForce) {
  struct Case {
    float mass;
    bool pushing;
    float factor;
  } cases[] = {{1000, true, 100},   {1000, false, 100}, {1000.0005f, true, 100}, {999, true, 1},
               {1000.01f, true, 1}, {500, true, 100},   {500, false, 1},         {499.999f, true, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(Thruster::HeavyFactor(c.mass, c.pushing), c.factor) << c.mass << (c.pushing ? " pushing" : " pulling");

  SceneObject* heavy = Prop("Heavy", {0, 0, 0}, 1000);
  SceneObject* lighter = Prop("Lighter", {10, 0, 0}, 999);
  Fit(heavy);
  Fit(lighter);
  Frames(1);
  Hold(1, 30);
  EXPECT_NEAR(BodyOf(heavy)->velocity().z / BodyOf(lighter)->velocity().z, 100.f * 999 / 1000, 0.5f);
}

TEST_F(ThrusterTest, AnOffCentreThrusterAlsoTurnsTheGroup) {
  SceneObject* plank = Prop("Plank", {0, 0, 0}, 10);
  Fit(plank, {1, 0, 0});
  Frames(1);
  Hold(1, 20);
  EXPECT_LT(BodyOf(plank)->angularVelocity().y, -0.1f) << "a push at +x along +z yaws the group left";
}

TEST_F(ThrusterTest, FlameAndSoundFollowTheButtons) {
  Thruster* th = Fit(Prop("Crate", {0, 0, 0}, 20));
  ParticleSystem* smoke =
      th->fire->scene_object()->transform()->GetChild(0)->scene_object()->Get<ParticleSystem>();
  Frames(1);
  keys->ButtonDown(1);
  Frames(1);
  EXPECT_TRUE(th->fire->isEmitting());
  EXPECT_TRUE(smoke->isEmitting()) << "the flame's parts burn with it";
  EXPECT_TRUE(th->audio_source->isPlaying());
  keys->ButtonUp(1);
  EXPECT_FALSE(th->fire->isEmitting());
  EXPECT_FALSE(smoke->isEmitting());
  EXPECT_FALSE(th->audio_source->isPlaying());

  keys->ButtonDown(1);  // pressed again while the last flame still fades: it burns again
  Frames(1);
  EXPECT_TRUE(th->fire->isEmitting());
  keys->ButtonUp(1);

  keys->ButtonDown(2);
  Frames(1);
  EXPECT_FALSE(th->fire->isEmitting()) << "pulling has no flame";
  EXPECT_TRUE(th->audio_source->isPlaying());
  keys->ButtonUp(2);
  EXPECT_FALSE(th->audio_source->isPlaying());
}

TEST_F(ThrusterTest, WithoutABodyOrOnANumberOutsideTheTenItNeverActs) {
  SceneObject* bodiless = Prop("Static", {0, 0, 0}, 0);
  Thruster* inert = Fit(bodiless);
  SceneObject* crate = Prop("Crate", {5, 0, 0}, 20);
  Thruster* odd = Fit(crate, glm::vec3(0.f), 12, -1);
  Frames(1);
  EXPECT_FALSE(inert->rig);
  EXPECT_EQ(hub->PressButton.size(), 2u) << "only the thruster with a body subscribed";
  for (int n : {12, -1, 1}) {
    keys->ButtonDown(n);
    hub->Press(n);
  }
  Frames(5);
  EXPECT_EQ(BodyOf(crate)->velocity(), glm::vec3(0.f));
  EXPECT_FALSE(odd->fire->isEmitting());
  EXPECT_FALSE(inert->fire->isEmitting());
}

TEST_F(ThrusterTest, FindsTheNewRootAfterItsBodyWasDestroyed) {
  SceneObject* first = Prop("First", {0, 0, 0}, 10);
  SceneObject* second = Prop("Second", {0, 0, 5}, 20);
  Thruster* th = Fit(first);
  Frames(1);
  EXPECT_EQ(th->rig.Get(), BodyOf(first));
  // A weld: the thruster moves under the second root and the first root's body goes.
  th->transform()->SetParent(second->transform(), true);
  World::Destroy(BodyOf(first));
  Frames(1);
  EXPECT_FALSE(th->rig);
  keys->ButtonDown(1);
  Frames(1);
  EXPECT_EQ(th->rig.Get(), BodyOf(second)) << "the first press only looks the body up";
  EXPECT_EQ(BodyOf(second)->velocity(), glm::vec3(0.f));
  EXPECT_FALSE(th->fire->isEmitting());
  Frames(30);
  keys->ButtonUp(1);
  EXPECT_GT(BodyOf(second)->velocity().z, 1.f);

  World::Destroy(th->scene_object());  // a removed thruster leaves the hub
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 0u);
  EXPECT_EQ(hub->UpButton.size(), 0u);
}

}  // namespace
