/*
 * Runs particle systems in a test scene and checks how many particles live, where they are and how
 * they look after a known number of frames. Each test passes a setup function to a shared helper,
 * which applies it before the system wakes. Tests then advance frames of a sixtieth of a second
 * and read the particle count or a copy of the sprites. Expected values are worked out from rate,
 * burst times, lifetime and speed, so a change to the helper's defaults reaches nearly every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/MathF.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSprite;

class ParticleSystemTest : public testing_support::SceneFixture {
 protected:
  /// A system configured before it wakes (and so before it starts playing).
  ParticleSystem* System(const std::function<void(ParticleSystem&)>& setup, const char* name = "Effect") {
    // Held until the function returns, so `setup` has run before the system wakes.
    engine::LifecycleBatch batch;
    auto* ps = Make(name)->Add<ParticleSystem>();
    // A lifetime far beyond any test's length and zero speed keep particles alive and still unless
    // `setup` says otherwise, so counts can be compared with emission alone.
    ps->startLifetime = {100.f, 100.f};
    ps->startSpeed = {0.f, 0.f};
    setup(*ps);
    return ps;
  }
  // Returns the sprites by value, so a snapshot can be compared with one taken after more frames.
  static std::vector<ParticleSprite> Sprites(const ParticleSystem& ps) {
    std::vector<ParticleSprite> out;
    ps.CollectSprites(out);
    return out;
  }
};

// `expected` is rate times frames divided by 60: 50 a second for 30 frames is 25.
struct RateCase {
  float rate;
  int frames;
  int expected;
};

class ParticleRateTest : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleRateTest, EmitsAtTheEmissionRate) {
  const RateCase& c = GetParam();
  ParticleSystem* ps = System([&](ParticleSystem& p) { p.emissionRate = c.rate; });
  Frames(c.frames);
  // One particle either way is allowed for the fraction left over between frames.
  EXPECT_NEAR(ps->particleCount(), c.expected, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{20.f, 60, 20}, RateCase{50.f, 30, 25}, RateCase{7.f, 120, 14},
                                           RateCase{600.f, 6, 60}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           // The rate loses its fraction here, so two rows with the same whole
                           // rate and frame count would get the same test name.
                           return std::to_string(static_cast<int>(info.param.rate)) + "PerSecondFor" +
                                  std::to_string(info.param.frames) + "Frames";
                         });

// Each burst is a time within the cycle and a count. In 1.2 s the burst at 0 happens three times
// and the one at 0.25 twice, at 0.25 and 0.75, since 1.25 is not reached: 15 + 4 = 19.
TEST_F(ParticleSystemTest, BurstsRepeatEachCycleOfALoop) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.emissionRate = 0.f;
    p.duration = 0.5f;
    p.bursts = {{0.f, 5.f}, {0.25f, 2.f}};
  });
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(71);  // 1.2 s in all: cycles start at 0, 0.5 and 1.0
  EXPECT_EQ(ps->particleCount(), 3 * 5 + 2 * 2);
}

// Emission ends with the 0.1 s cycle, but the system counts as playing until its last particle
// dies at 0.5 s. The two checks fall on either side of that moment.
TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndAOneShotEnds) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.1f;
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 10.f}};
    p.startLifetime = {0.5f, 0.5f};
  });
  Frames(27);  // 0.45 s
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  Frames(6);  // 0.55 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.emissionRate = 30.f;
    p.startLifetime = {0.5f, 0.5f};
  });
  // Half a second at 30 a second gives about 15 particles, none much past its lifetime yet.
  Frames(30);
  int count = ps->particleCount();
  EXPECT_GT(count, 10);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // With no births to replace them, the oldest particles reach 0.5 s during these frames and the
  // count drops.
  Frames(6);
  EXPECT_LT(ps->particleCount(), count);
  Frames(30);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  // A system that has run out can be started again and emits as before.
  ps->Play();
  Frames(30);
  EXPECT_GT(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, StopActionDestroysTheObjectWhenFinished) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.05f;
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 3.f}};
    p.startLifetime = {0.2f, 0.2f};
    p.stopAction = engine::ParticleStopAction::Destroy;
  });
  // The Ref turns false once the object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::SceneObject> object = ps->scene_object();
  // After 10 frames, 0.17 s, the particles with their 0.2 s lifetime are still alive, so the
  // object must be too. After 20 frames they are gone and the stop action has run.
  Frames(10);
  EXPECT_TRUE(object);
  Frames(10);
  EXPECT_FALSE(object);
}

TEST_F(ParticleSystemTest, ZeroTimeScaleFreezesTheSimulation) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.emissionRate = 20.f;
    p.startSpeed = {3.f, 3.f};
    p.startLifetime = {1.f, 1.f};
  });
  Frames(20);
  auto before = Sprites(*ps);
  engine::Time::SetScale(0.f);
  // Two seconds at normal speed would outlast every particle's 1 s lifetime. Frozen, there are no
  // births, deaths or movement, so positions must match exactly.
  Frames(120);
  engine::Time::SetScale(1.f);
  auto after = Sprites(*ps);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].position, after[i].position);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
  auto burst = [](engine::ParticleSimulationSpace space) {
    // Captures `space` by value because the returned function outlives the call that made it.
    return [space](ParticleSystem& p) {
      p.emissionRate = 0.f;
      p.bursts = {{0.f, 4.f}};
      p.simulationSpace = space;
    };
  };
  ParticleSystem* world = System(burst(engine::ParticleSimulationSpace::World), "World");
  ParticleSystem* local = System(burst(engine::ParticleSimulationSpace::Local), "Local");
  // The particles must be born at the origin before the objects move; otherwise both systems would
  // emit at x = 10. Sprites are reported in world positions, so local particles read 10 after the
  // move.
  Frames(1);
  world->transform()->SetPosition({10, 0, 0});
  local->transform()->SetPosition({10, 0, 0});
  Frames(1);
  for (const auto& s : Sprites(*world)) EXPECT_NEAR(s.position.x, 0.f, 1e-4f);
  for (const auto& s : Sprites(*local)) EXPECT_NEAR(s.position.x, 10.f, 1e-4f);
}

TEST_F(ParticleSystemTest, ParticlesLeaveAlongTheObjectsForwardAndFallWithGravity) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 50.f}};
    p.startSpeed = {2.f, 2.f};
    p.coneAngle = 0.f;
    p.gravityModifier = 1.f;
    p.simulationSpace = engine::ParticleSimulationSpace::World;
  });
  // Set before the first frame, so the burst at time 0 already leaves along the turned direction.
  ps->transform()->SetRotation(engine::Euler(0.f, 90.f, 0.f));  // +z turns to +x
  Frames(30);  // half a second after birth
  // After 0.5 s, 2 units a second give x = 1, and gravity gives a fall of 0.5 * 9.81 * 0.25, about
  // 1.23.
  for (const auto& s : Sprites(*ps)) {
    EXPECT_NEAR(s.position.x, 1.f, 0.05f);
    EXPECT_NEAR(s.position.z, 0.f, 1e-3f);
    EXPECT_NEAR(s.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheirCurvesOverLife) {
  ParticleSystem* ps = System([](ParticleSystem& p) {
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 1.f}};
    p.startLifetime = {1.f, 1.f};
    p.startSize = {2.f, 2.f};
    p.sizeOverLife = {0.f, 1.f, 3.f};
    p.startColor = {1.f, 0.5f, 0.f, 1.f};
    p.colorOverLife = {{1, 1, 1, 1}, {1, 1, 1, 0}};
  });
  // Together with the next line this is 45 frames, or 0.75 of the 1 s lifetime.
  Frames(1);  // born this frame, at the start of the cycle: one frame old
  Frames(44);  // 0.75 s
  auto sprites = Sprites(*ps);
  ASSERT_EQ(sprites.size(), 1u);
  // The three size values are spread evenly over life, so 0.75 lies halfway between 1 and 3. That
  // factor of 2 times the start size of 2 gives 4.
  EXPECT_NEAR(sprites[0].size, 2.f * 2.f, 0.1f);
  // Alpha falls from 1 to 0 over life, leaving 0.25. Green stays at the start colour's 0.5 because
  // its curve is 1 throughout.
  EXPECT_NEAR(sprites[0].color.w, 0.25f, 0.02f);
  EXPECT_NEAR(sprites[0].color.y, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, SameSeedReplaysTheSameParticles) {
  auto setup = [](int seed) {
    return [seed](ParticleSystem& p) {
      p.seed = seed;
      p.emissionRate = 40.f;
      // The speed range, cone and radius give the seed something to vary; with fixed values,
      // different seeds could look alike.
      p.startSpeed = {1.f, 5.f};
      p.coneAngle = 60.f;
      p.emitRadius = 0.5f;
    };
  };
  ParticleSystem* a = System(setup(5));
  ParticleSystem* b = System(setup(5));
  ParticleSystem* c = System(setup(6));
  Frames(30);
  auto sa = Sprites(*a), sb = Sprites(*b), sc = Sprites(*c);
  ASSERT_EQ(sa.size(), sb.size());
  ASSERT_FALSE(sa.empty());
  for (size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].position, sb[i].position);
  EXPECT_NE(sa[0].position, sc[0].position);
}

TEST_F(ParticleSystemTest, RegisteredWithTheRendererWhileEnabled) {
  ParticleSystem* ps = System([](ParticleSystem&) {});
  // Looks the system up by comparing pointers and never reads through `ps`, since it is called
  // again after the object is destroyed.
  auto registered = [ps] {
    const auto& all = engine::ParticleSource::All();
    return std::find(all.begin(), all.end(), ps) != all.end();
  };
  EXPECT_TRUE(registered());
  ps->SetEnabled(false);
  EXPECT_FALSE(registered());
  ps->SetEnabled(true);
  EXPECT_TRUE(registered());
  engine::World::Destroy(ps->scene_object());
  Frames(1);
  EXPECT_FALSE(registered());
}

TEST_F(ParticleSystemTest, AbsurdCountsAndRatesStopAtTheLimit) {
  struct Case {
    const char* what;
    std::function<void(ParticleSystem&)> setup;
    int expected;
  };
  constexpr int kLimit = ParticleSystem::kParticleLimit;
  // Counts and rates far beyond what can be stored must end at a cap. 1e30 does not fit in an int,
  // and converting it unbounded is undefined in C++; the largest rate times its duration overflows
  // float to infinity.
  const Case cases[] = {
      {"burst of ten million", [](ParticleSystem& p) { p.bursts = {{0.f, 1e7f}}; }, kLimit},
      {"burst beyond int range", [](ParticleSystem& p) { p.bursts = {{0.f, 1e30f}}; }, kLimit},
      {"a billion a second", [](ParticleSystem& p) { p.emissionRate = 1e9f; }, kLimit},
      {"the largest rate over a long cycle",
       [](ParticleSystem& p) {
         p.emissionRate = 3e38f;
         p.duration = 1e30f;
       },
       kLimit},
      {"within its own cap", [](ParticleSystem& p) { p.bursts = {{0.f, 1e9f}}; p.maxParticles = 50; }, 50},
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = System([&c](ParticleSystem& p) {
      p.emissionRate = 0.f;
      // Raised far above the engine's limit so that limit decides the result. `setup` runs
      // afterwards, which lets the last row lower it to 50.
      p.maxParticles = 2000000000;
      c.setup(p);
    });
    Frames(3);
    EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    // Each full system is removed before the next row builds its own.
    engine::World::Destroy(ps->scene_object());
    Frames(1);
  }
  ParticleSystem* ps = System([](ParticleSystem& p) { p.emissionRate = 0.f; });
  Frames(1);
  // A direct Emit obeys the system's own maxParticles, and the count is checked without another
  // frame.
  ps->Emit(2000000000);
  EXPECT_EQ(ps->particleCount(), ps->maxParticles);
}

}  // namespace
