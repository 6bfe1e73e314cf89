// Dynamite: the countdown in game time, a paused countdown, several sticks on one button, removal
// cancelling the blast, the one impulse every body in range gets (a welded group's through its
// parts), and answering again after being switched off and on.
#include <gtest/gtest.h>

#include "engine/render/SceneLighting.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/ExplosionFlash.h"
#include "tests/game/GadgetFixture.h"

using namespace engine;
using namespace game;

namespace {

// Sets off dynamite by its numbered button and watches the outcome through the world: whether the
// stick is gone, how fast nearby bodies move, and how many effect objects exist. Stick builds a
// charge with known force, radius and delay; Tap or a held button starts its countdown, and Frames
// lets game time run. The hub's PressButton list shows which sticks are listening. The last test
// leaves the charge out and checks that the flash returns the shared scene lighting to its former
// value.
class DynamiteTest : public testing_support::GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    BuildManagers(PlatformManager::Control::Mobile);
  }
  Dynamite* Stick(glm::vec3 at, int button = 5, float delay = 1, const char* effect = "") {
    // The fields are filled in while the batch is open, so the button number and delay are set
    // before it closes.
    LifecycleBatch batch;
    SceneObject* o = Prop("Dynamite", at, 2, "NotWeldObject");
    o->transform()->SetLocalScale({0.3f, 0.5f, 0.3f});
    auto* d = o->Add<Dynamite>();
    d->butNum = button;
    d->time = delay;
    d->force = 100;
    d->radius = 5;
    d->explosion_particle = effect;
    return d;
  }
  /// A tap of a numbered button: one frame held.
  void Tap(int number) { Hold(number, 1); }
  // Objects already marked for destruction are left out, so one that is on its way out does not
  // count as present.
  static int Count(const char* name) {
    int n = 0;
    World::ForEachLiveObject([&](SceneObject& o) { n += o.name == name && !o.marked_for_destroy(); });
    return n;
  }
};

TEST_F(DynamiteTest, ExplodesItsDelayAfterThePressInGameTime) {
  // The Ref turns false once the object is gone, which lets the test ask about a stick that has
  // removed itself.
  Ref<Dynamite> stick = Stick({0, 0, 0}, 5, 1, "Explosion");
  SceneObject* crate = Prop("Crate", {2, 0, 0}, 10);
  Frames(1);
  Tap(5);
  Frames(50);  // 0.85 s after the press
  ASSERT_TRUE(stick);
  EXPECT_EQ(BodyOf(crate)->velocity(), glm::vec3(0.f));
  EXPECT_EQ(Count("Explosion"), 0);
  // 63 frames since the press, 1.05 s, just past the one-second delay.
  Frames(12);
  EXPECT_FALSE(stick) << "removed after the blast";
  EXPECT_EQ(Count("Explosion"), 1) << "the effect stays behind on its own";
  Frames(2);
  // An impulse of 100 × (1 − 2/5) N·s on 10 kg, straight away from the stick.
  EXPECT_NEAR(BodyOf(crate)->velocity().x, 100 * (1 - 2.f / 5) / 10, 0.05f);
  EXPECT_NEAR(BodyOf(crate)->velocity().y, 0.f, 1e-3f);
  // 250 frames, a little over 4 s.
  Frames(60 * 4 + 10);
  EXPECT_EQ(Count("Explosion"), 0) << "the effect removes itself";
}

TEST_F(DynamiteTest, APausedGameHoldsTheCountdown) {
  Ref<Dynamite> stick = Stick({0, 0, 0}, 5, 0.5f);
  Frames(1);
  Tap(5);
  Time::SetScale(0);
  // 5 s of frames, ten times the delay, so a countdown on real time would have run out long ago.
  Frames(300);
  EXPECT_TRUE(stick);
  EXPECT_EQ(stick->countdowns(), 1);
  Time::SetScale(1);
  Frames(20);
  EXPECT_TRUE(stick) << "0.33 s of the 0.5 s have run";
  Frames(15);
  EXPECT_FALSE(stick);
}

TEST_F(DynamiteTest, EveryStickOnTheButtonCountsItsOwnDelayAndAHeldButtonBlowsOnce) {
  Ref<Dynamite> quick = Stick({0, 0, 0}, 5, 0.5f);
  Ref<Dynamite> slow = Stick({20, 0, 0}, 5, 1.5f);
  Ref<Dynamite> other = Stick({40, 0, 0}, 6, 0.5f);
  Frames(1);
  keys->ButtonDown(5);
  Frames(10);
  EXPECT_EQ(quick->countdowns(), 10) << "each held frame starts one more countdown";
  keys->ButtonUp(5);
  // 35 frames after the press the first countdown of 30 frames has ended. The slow stick needs 90
  // and goes during the 60 frames below.
  Frames(25);
  EXPECT_FALSE(quick);
  EXPECT_TRUE(slow);
  EXPECT_TRUE(other);
  Frames(60);
  EXPECT_FALSE(slow);
  EXPECT_TRUE(other) << "another button's stick waits for its own";
  EXPECT_EQ(hub->PressButton.size(), 1u) << "gone sticks left the hub";
}

TEST_F(DynamiteTest, RemovingTheStickDuringItsCountdownCancelsTheBlast) {
  Ref<Dynamite> stick = Stick({0, 0, 0}, 5, 1, "Explosion");
  SceneObject* crate = Prop("Crate", {2, 0, 0}, 10);
  Frames(1);
  Tap(5);
  // Halfway through the one-second delay; the 90 frames after the removal run well past the moment
  // of the blast.
  Frames(30);
  World::Destroy(stick->scene_object());
  Frames(90);
  EXPECT_FALSE(stick);
  EXPECT_EQ(BodyOf(crate)->velocity(), glm::vec3(0.f));
  EXPECT_EQ(Count("Explosion"), 0);
}

TEST_F(DynamiteTest, EveryBodyInRangeIsPushedOnceFromItsNearestCollider) {
  Stick({0, 0, 0}, 5, 0);
  SceneObject* one = Prop("One", {0, 0, 2}, 10);
  SceneObject* two = Prop("Two", {0, 0, -2}, 10);
  two->Add<BoxCollider>()->size = glm::vec3(0.5f);  // a second collider on the body's own object
  SceneObject* far = Prop("Far", {6, 0, 0}, 10);
  SceneObject* root = Make("Root");  // a weld group whose only collider sits on a child part
  // The group's root carries the body and its child the collider, so the push has to find its way
  // from part to parent.
  root->transform()->SetPosition({-2, 0, 0});
  root->Add<Rigidbody>()->SetMass(10);
  Prop("Part", {-2, 0, 0}, 0, "WeldObject", "Object", root);
  // A long welded group whose centre lies beyond the radius, one part of it within.
  SceneObject* long_root = Make("LongRoot");
  // The root lies 8 m away, outside the 5 m radius, and of its parts at 4, 8 and 12 m just the
  // first is within reach.
  long_root->transform()->SetPosition({0, 0, 8});
  long_root->Add<Rigidbody>()->SetMass(10);
  for (float z : {4.f, 8.f, 12.f}) Prop("LongPart", {0, 0, z}, 0, "WeldObject", "Object", long_root);
  Frames(1);
  Tap(5);
  Frames(3);
  const float single = BodyOf(one)->velocity().z;
  EXPECT_GT(single, 1.f);
  // Both stand 2 m away with equal mass, so a push per collider would show up as about twice the
  // speed.
  EXPECT_NEAR(-BodyOf(two)->velocity().z, single, 0.05f * single) << "two colliders, one push";
  EXPECT_EQ(BodyOf(far)->velocity(), glm::vec3(0.f)) << "beyond the radius";
  EXPECT_NEAR(-BodyOf(root)->velocity().x, single, 0.05f * single) << "a part passes the blast to its group";
  // At 4 m the falloff leaves 1 - 4/5 = 0.2 against 0.6 at 2 m, about a third of the speed, so a
  // tenth is a loose lower bound.
  EXPECT_GT(BodyOf(long_root)->velocity().z, 0.1f * single) << "the group is pushed through its nearest part";
  EXPECT_LT(BodyOf(long_root)->velocity().z, single) << "from 4 m away, less than from 2 m";
}

TEST_F(DynamiteTest, SwitchedOffAndOnItAnswersItsNumberAgain) {
  Ref<Dynamite> stick = Stick({0, 0, 0}, 5, 0.5f);
  Frames(1);
  stick->scene_object()->SetActive(false);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 0u) << "off: it listens to nothing";
  stick->scene_object()->SetActive(true);
  Frames(1);
  EXPECT_EQ(hub->PressButton.size(), 1u);
  Tap(5);
  Frames(40);
  EXPECT_FALSE(stick) << "on again: its number sets it off";
}

TEST_F(DynamiteTest, TheBlastLightsTheSceneForAMomentAndGivesTheLightBack) {
  SceneLightingValues& rs = SceneLighting::Get();
  // A copy, because rs refers to the live values that the flash is about to change.
  const glm::vec3 sky = rs.ambientSkyColor;
  SceneObject* flash = Make("Flash");
  auto* f = flash->Add<ExplosionFlash>();
  // No frame has run yet, so the light must be applied as soon as the component is added.
  EXPECT_GT(rs.ambientSkyColor.r, sky.r + 0.5f) << "bright at once (no camera: as near as can be)";
  EXPECT_GT(f->Amount(0, 5), f->Amount(0, 30)) << "nearer is brighter";
  EXPECT_EQ(f->Amount(0, f->reach), 0.f);
  // The duration is in seconds; at 60 frames each, two more make sure that the end has passed.
  Frames(int(f->duration * 60) + 2);
  EXPECT_NEAR(glm::length(rs.ambientSkyColor - sky), 0.f, 1e-5f) << "faded out";
  auto* second = Make("Flash2")->Add<ExplosionFlash>();
  // Removed at full brightness, before any fading, so the light can return only through the
  // removal itself.
  World::Destroy(second->scene_object());
  Frames(1);
  EXPECT_NEAR(glm::length(rs.ambientSkyColor - sky), 0.f, 1e-5f) << "a removed flash takes its light back";
}

}  // namespace
