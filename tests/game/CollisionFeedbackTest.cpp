// Collisions heard: a dropped box is heard once, loud from high up and quiet from low down, and a
// tap not at all; a resting pile is silent; a thousand props landing together stay within the
// limits; what met decides the sound; a heavy prop landing hard raises dust, a light one does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Runtime.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "game/player/CollisionFeedback.h"

namespace game {
namespace {

using namespace engine;
using Material = CollisionFeedback::Material;

// Drops boxes on a concrete floor in a real simulated world and reads what the CollisionFeedback
// component counted: strikes heard, strikes held back, sounds playing and dust puffs. SetUp builds
// the floor and the listener anew, and tests with several drops call it again per case, since the
// counters run on for the life of the component. The material rules are checked directly through
// the static MaterialOf and Meeting, without running a frame.
class CollisionFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineContext::Current().Reset();
    SceneObject* ground = World::Active().CreateObject("Ground");
    // The slab is 1 m thick and centred at -0.5, so its top lies at y = 0 and prop heights can be
    // read as heights above the floor.
    ground->transform()->SetPosition({0.f, -0.5f, 0.f});
    ground->Add<BoxCollider>()->size = {80.f, 1.f, 80.f};
    ground->Add<Model>()->material.texture = "concrete";
    feedback_ = World::Active().CreateObject("Listener")->Add<CollisionFeedback>();
  }
  void TearDown() override { EngineContext::Current().Reset(); }

  // The default box reaches 0.5 m below its centre, so a y of 0.5 rests on the floor.
  SceneObject* Prop(glm::vec3 at, float mass = 10.f, const char* texture = "wood") {
    SceneObject* o = World::Active().CreateObject("Prop");
    o->transform()->SetPosition(at);
    o->Add<BoxCollider>();
    o->Add<Model>()->material.texture = texture;
    o->Add<Rigidbody>()->SetMass(mass);
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Frame(0.02f);
  }

  CollisionFeedback* feedback_ = nullptr;
};

TEST_F(CollisionFeedbackTest, ADroppedBoxIsHeardOnceLouderFromHigher) {
  struct Case {
    float drop;  // metres below the box's base
    int heard;
  };
  float volumes[3] = {0, 0, 0};
  const Case cases[] = {{3.f, 1}, {0.3f, 1}, {0.005f, 0}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].drop);
    // A new world per case: the strike count starts from zero and the earlier box is not there to
    // be hit.
    SetUp();
    Prop({0.f, 0.5f + cases[i].drop, 0.f});
    // 4 s. A three-metre fall takes about 0.8 s, so the rest of the time would show a bounce or
    // the settling being counted as a second strike.
    Frames(200);
    EXPECT_EQ(feedback_->strikes(), cases[i].heard);
    volumes[i] = feedback_->last_volume();
    if (cases[i].heard) {
      EXPECT_EQ(feedback_->last_sound(), "gen:impact_wood");
    }
  }
  EXPECT_GT(volumes[0], 0.6f) << "a three-metre drop is loud";
  EXPECT_LT(volumes[1], 0.5f * volumes[0]) << "a short drop is quiet";
  EXPECT_GT(volumes[1], 0.f);
}

TEST_F(CollisionFeedbackTest, ARestingPileIsSilent) {
  // Columns stand 1 cm apart, while the boxes of a column touch exactly, so the contacts that
  // matter are the resting ones.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) Prop({x * 1.01f, 0.5f + y * 1.0f, 0.f});
  Frames(10);  // placed touching: whatever they start with
  const int before = feedback_->strikes();
  Frames(300);  // resting, then asleep
  EXPECT_EQ(feedback_->strikes(), before);
}

TEST_F(CollisionFeedbackTest, AThousandPropsLandingStayWithinTheLimits) {
  for (int i = 0; i < 1000; ++i) {
    // Ten layers of ten by ten. Prop 237 is layer 2, cell 37: x = 7 * 1.3 - 6.5 = 2.6, y = 4.8, z
    // = -2.6, with a mass of 5 + 6 * 5 = 35 and a metal texture.
    const int layer = i / 100, cell = i % 100;
    Prop({(cell % 10) * 1.3f - 6.5f, 2.f + layer * 1.4f, (cell / 10) * 1.3f - 6.5f}, 5.f + i % 7 * 5.f,
         i % 3 ? "wood" : "metal");
  }
  int most_playing = 0, most_in_a_second = 0, window_start = 0;
  std::vector<int> strikes_by_frame;
  for (int f = 0; f < 250; ++f) {
    Frames(1);
    most_playing = std::max(most_playing, feedback_->playing());
    strikes_by_frame.push_back(feedback_->strikes());
    // Frames last 0.02 s, so 50 of them make the one-second window. Until a full second has passed
    // the window starts at 0, the count before the first frame.
    if (f >= 50) window_start = strikes_by_frame[size_t(f - 50)];
    most_in_a_second = std::max(most_in_a_second, feedback_->strikes() - window_start);
  }
  EXPECT_GT(feedback_->strikes(), 0) << "the crash is heard";
  EXPECT_GT(feedback_->limited(), feedback_->strikes()) << "most strikes are left silent";
  EXPECT_LE(most_playing, feedback_->max_playing);
  // Every sound is short: at most a few rounds of the cap in any second.
  EXPECT_LE(most_in_a_second, 8 * feedback_->max_playing);
}

TEST_F(CollisionFeedbackTest, WhatMetDecidesTheSound) {
  struct Case {
    const char* texture;
    bool body, ball;
    float metallic;
    Material expected;
  };
  // A texture name decides where there is one. With an empty name, 0.8 metallic gives metal, a
  // ball gives rubber, a thing without a body gives ground, and any other body gives wood.
  const Case cases[] = {
      {"wood", true, false, 0.f, Material::Wood},       {"plastic", true, false, 0.f, Material::Wood},
      {"metal", true, false, 0.f, Material::Metal},     {"painted", false, false, 0.f, Material::Metal},
      {"", true, false, 0.8f, Material::Metal},         {"rubber", true, false, 0.f, Material::Rubber},
      {"", true, true, 0.f, Material::Rubber},          {"grass", false, false, 0.f, Material::Ground},
      {"", false, false, 0.f, Material::Ground},        {"concrete", false, false, 0.f, Material::Hard},
      {"", true, false, 0.f, Material::Wood},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "'" << c.texture << "' body " << c.body << " ball " << c.ball);
    SceneObject* o = World::Active().CreateObject("Thing");
    // The two branches have different pointer types, so one is cast to the base to give the
    // conditional a common type.
    Collider* collider = c.ball ? static_cast<Collider*>(o->Add<SphereCollider>()) : o->Add<BoxCollider>();
    Model* m = o->Add<Model>();
    m->material.texture = c.texture;
    m->material.metallic = c.metallic;
    if (c.body) o->Add<Rigidbody>();
    EXPECT_EQ(CollisionFeedback::MaterialOf(*collider), c.expected);
  }
  // In these pairs the softer or more telling partner wins: rubber over metal, metal over wood,
  // ground over wood, wood over hard. Two hard things have no sound of their own and fall back to
  // wood.
  EXPECT_EQ(CollisionFeedback::Meeting(Material::Wood, Material::Hard), Material::Wood);
  EXPECT_EQ(CollisionFeedback::Meeting(Material::Wood, Material::Ground), Material::Ground);
  EXPECT_EQ(CollisionFeedback::Meeting(Material::Metal, Material::Wood), Material::Metal);
  EXPECT_EQ(CollisionFeedback::Meeting(Material::Rubber, Material::Metal), Material::Rubber);
  EXPECT_EQ(CollisionFeedback::Meeting(Material::Hard, Material::Hard), Material::Wood);
}

TEST_F(CollisionFeedbackTest, AHeavyPropLandingHardRaisesDust) {
  struct Case {
    float mass, drop;
    int puffs;
  };
  // The second and third cases change one value of the first, mass or drop, so dust is shown to
  // need both.
  for (Case c : {Case{60.f, 2.f, 1}, Case{5.f, 2.f, 0}, Case{60.f, 0.2f, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.mass << " kg from " << c.drop << " m");
    SetUp();
    Prop({0.f, 0.5f + c.drop, 0.f}, c.mass);
    Frames(150);
    EXPECT_EQ(feedback_->dust_puffs(), c.puffs);
  }
}

}  // namespace
}  // namespace game
