// 50 contraptions (five welded parts, two thrusters firing, one hover ball holding the group up)
// and 500 loose props, stepped headless through the game's gadgets and the engine, and the same
// bodies, forces and hover control straight on Bullet. Prints the engine frame / raw Bullet ratio
// and the share of the engine frame the gadgets' own work takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/RawWorld.h"
#include "engine/core/EngineContext.h"
#include "engine/core/MathF.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ScriptHelper.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"

namespace {

constexpr int kContraptions = 50;
constexpr int kProps = 500;
// Both sides advance by this step, so one frame is 20 ms of simulated time and kSettleSteps covers
// 2 s before timing begins.
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;
constexpr float kRootMass = 20.f, kBallMass = 2.f;
// 2 x 90 N = 180 N against 20 kg x 9.81 = 196.2 N: the ball has gravity switched off, so about 16
// N is left for it to carry through its joint. Changing a mass or the thrust shifts that balance.
constexpr float kThrust = 90.f;  // each of two: together a little less than the group's weight
constexpr float kHeight = 3.f;

// Rows of ten, 4 m apart: i = 23 gives x = 3 * 4 - 18 = -6 and z = 2 * 4 + 30 = 38. The props'
// rows end at z = -1.5, so the two fields don't touch.
glm::vec3 ContraptionPlace(int i) { return {(i % 10) * 4.f - 18.f, kHeight, (i / 10) * 4.f + 30.f}; }
glm::vec3 PropPlace(int i) { return {(i % 25) * 1.5f - 18.f, 0.5f, (i / 25) * 1.5f - 30.f}; }
// A plus sign of five 0.5 m parts, and the two thrusters under its ends.
const glm::vec3 kParts[5] = {{0, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};
const glm::vec3 kThrusters[2] = {{0.5f, -0.45f, 0}, {-0.5f, -0.45f, 0}};
const glm::vec3 kThrusterSize{0.34f, 0.4f, 0.34f};
// The ball's centre: with a radius of 0.25 it just rests on the middle part, whose top is at 0.25.
const glm::vec3 kBall{0, 0.5f, 0};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Builds the whole scene on each call, settles it untimed, then times frames. The library calls
// this repeatedly, so it must leave an empty context behind for the next call.
void BM_EngineFrame(benchmark::State& state) {
  using namespace engine;
  Scene& scene = World::Active();
  Physics::SetGravity({0, -9.81f, 0});
  game::ButtonEvent* hub = nullptr;
  std::vector<Rigidbody*> roots;
  {
    // The inner braces end the batch before RunOnStart below.
    LifecycleBatch batch;
    SceneObject* managers = scene.CreateObject("Managers");
    auto* registry = managers->Add<game::ScriptHelper>();
    hub = managers->Add<game::ButtonEvent>();
    registry->button_event = hub;
    SceneObject* ground = scene.CreateObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->Add<BoxCollider>()->size = {150, 1, 150};
    for (int i = 0; i < kProps; ++i) {
      SceneObject* o = scene.CreateObject("Box");
      o->transform()->SetPosition(PropPlace(i));
      o->Add<BoxCollider>();
      auto* rb = o->Add<Rigidbody>();
      rb->sleepThreshold = 0;  // stays awake
    }
    for (int i = 0; i < kContraptions; ++i) {
      SceneObject* root = scene.CreateObject("Cross");
      root->tag = "WeldObject";
      root->transform()->SetPosition(ContraptionPlace(i));
      auto* rb = root->Add<Rigidbody>();
      rb->SetMass(kRootMass);
      rb->sleepThreshold = 0;
      roots.push_back(rb);
      // The parts get colliders but no bodies of their own; the root has the group's Rigidbody.
      for (const glm::vec3& p : kParts) {
        SceneObject* part = scene.CreateObject("Part", root->transform());
        part->tag = "WeldObject";
        part->transform()->SetLocalPosition(p);
        part->Add<BoxCollider>()->size = glm::vec3(0.5f);
      }
      for (int t = 0; t < 2; ++t) {
        SceneObject* th = scene.CreateObject("Thruster", root->transform());
        th->tag = "Thruster";
        th->transform()->SetLocalPosition(kThrusters[t]);
        th->transform()->SetLocalRotation(Euler(-90, 0, 0));  // forward is up
        th->Add<BoxCollider>()->size = kThrusterSize;
        auto* thruster = th->Add<game::Thruster>();
        // One thruster listens to number 1 and the other to number 2, the two that the frame
        // presses. Numbers 3, 5 and 6 are never pressed here, so nothing pulls and no hover ball
        // is told to change height.
        thruster->push_button = 1 + t;
        thruster->pull_button = 3;
        thruster->force = kThrust;
      }
      SceneObject* ball = scene.CreateObject("HoverBall", root->transform());
      ball->tag = "HoverBall";
      ball->transform()->SetLocalPosition(kBall);
      ball->transform()->SetLocalScale(glm::vec3(0.5f));
      ball->Add<SphereCollider>();
      auto* body = ball->Add<Rigidbody>();
      body->SetMass(kBallMass);
      body->SetUseGravity(false);
      body->sleepThreshold = 0;
      ball->Add<FixedJoint>();
      auto* hover = ball->Add<game::HoverBall>();
      hover->up_button = 5;
      hover->down_button = 6;
    }
  }
  World::RunOnStart();  // gadgets find their bodies and subscribe
  double gadget_ms = 0, step_ms = 0;
  // The reading at t1 splits the frame: presses and gadget callbacks count as gadget time, the
  // engine systems' work as step time.
  auto frame = [&] {
    Clock::time_point t0 = Clock::now();
    hub->Press(1);  // numbers 1 and 2 held: every thruster fires
    hub->Press(2);
    World::RunOnPhysicsStep();  // each physics step: the thrusters push, the hover balls hold their groups
    Clock::time_point t1 = Clock::now();
    // Two loops, so every system has finished its step before the first AfterPhysicsSteps runs.
    for (EngineSystem* s : World::Systems()) s->PhysicsStep(kStep);
    for (EngineSystem* s : World::Systems()) s->AfterPhysicsSteps();
    Clock::time_point t2 = Clock::now();
    gadget_ms += Ms(t1 - t0);
    step_ms += Ms(t2 - t1);
  };
  for (int i = 0; i < kSettleSteps; ++i) frame();
  // The settling frames added to these sums too; without the reset they would inflate the
  // per-iteration averages below.
  gadget_ms = step_ms = 0;
  for (auto _ : state) frame();
  state.counters["gadgets_ms"] = benchmark::Counter(gadget_ms, benchmark::Counter::kAvgIterations);
  state.counters["step_ms"] = benchmark::Counter(step_ms, benchmark::Counter::kAvgIterations);
  // Guards the measurement: a group that fell or flew off would cost a different amount to
  // simulate. Roots must end between 2.7 and 3.3 m. It breaks out instead of returning, so the
  // Reset below still runs.
  for (Rigidbody* rb : roots)
    if (std::abs(rb->position().y - kHeight) > 0.3f) {
      state.SkipWithError("a contraption left its height: the gadgets are not holding");
      break;
    }
  EngineContext::Current().Reset();
}

void BM_RawBullet(benchmark::State& state) {
  bench::RawWorld raw;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  auto v = [](const glm::vec3& p) { return btVector3(p.x, p.y, p.z); };
  // Bullet takes half extents, so this is the engine side's 150 x 1 x 150 ground.
  raw.Add(raw.Keep(new btBoxShape(btVector3(75, 0.5f, 75))), 0, btVector3(0, -0.5f, 0));
  auto* cube = raw.Keep(new btBoxShape(btVector3(0.5f, 0.5f, 0.5f)));
  // Bullet sleeps a body only when its speed is below the threshold, so with zero even a prop at
  // rest stays in the step's cost, as on the engine side.
  for (int i = 0; i < kProps; ++i) raw.Add(cube, 1.f, v(PropPlace(i))).setSleepingThresholds(0, 0);
  auto* part = raw.Keep(new btBoxShape(btVector3(0.25f, 0.25f, 0.25f)));
  auto* nozzle = raw.Keep(new btBoxShape(v(kThrusterSize * 0.5f)));
  auto* sphere = raw.Keep(new btSphereShape(0.25f));
  struct Contraption {
    btRigidBody* root;
    btRigidBody* ball;
    float height;
  };
  std::vector<Contraption> contraptions;
  for (int i = 0; i < kContraptions; ++i) {
    auto* cross = raw.Keep(new btCompoundShape());
    for (const glm::vec3& p : kParts) cross->addChildShape(btTransform(btQuaternion::getIdentity(), v(p)), part);
    for (const glm::vec3& p : kThrusters) cross->addChildShape(btTransform(btQuaternion::getIdentity(), v(p)), nozzle);
    glm::vec3 at = ContraptionPlace(i);
    // The world owns each body through its own pointer, so these addresses stay valid as more
    // bodies are added.
    btRigidBody* root = &raw.Add(cross, kRootMass, v(at));
    btRigidBody* ball = &raw.Add(sphere, kBallMass, v(at + kBall));
    root->setSleepingThresholds(0, 0);
    ball->setSleepingThresholds(0, 0);
    // Must follow Add, because adding a body to the world gives it the world's gravity. The flag
    // keeps later world gravity changes off it.
    ball->setGravity(btVector3(0, 0, 0));
    ball->setFlags(ball->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Both frames name the same point at the start, the ball's centre, so the joint begins without
    // an error to correct.
    btTransform in_root(btQuaternion::getIdentity(), v(kBall)), in_ball = btTransform::getIdentity();
    auto joint = std::make_unique<btFixedConstraint>(*ball, *root, in_ball, in_root);
    // True turns off collision between the joined pair, which start out touching.
    raw.world.addConstraint(joint.get(), true);
    joints.push_back(std::move(joint));
    contraptions.push_back({root, ball, at.y + kBall.y});
  }
  auto frame = [&] {
    for (Contraption& c : contraptions) {
      const btMatrix3x3& basis = c.root->getWorldTransform().getBasis();
      for (const glm::vec3& p : kThrusters) {
        btVector3 up = basis * btVector3(0, 1, 0);
        // The offset is turned into world axes and taken from the root's centre. With the group
        // level, the two opposite arms cancel each other's torque.
        c.root->applyForce(up * kThrust, basis * v(p));
      }
      btVector3 vel = c.ball->getLinearVelocity();
      float remaining = c.height - float(c.ball->getWorldTransform().getOrigin().y());
      // Speed proportional to the height error: 0.1 m too low gives 2 m/s upward, and the limit is
      // reached at 1.5 m. Sideways velocity is kept.
      vel.setY(engine::Clamp(remaining * 20.f, -30.f, 30.f));
      c.ball->setLinearVelocity(vel);
      c.ball->activate();
    }
    raw.Step(kStep);
  };
  for (int i = 0; i < kSettleSteps; ++i) frame();
  for (auto _ : state) frame();
  for (const Contraption& c : contraptions)
    if (std::abs(float(c.root->getWorldTransform().getOrigin().y()) - kHeight) > 0.3f) {
      state.SkipWithError("a contraption left its height: the hover control is not holding");
      break;
    }
  // The world holds plain pointers to the joints, and `joints` is destroyed before `raw`, so they
  // have to leave the world first.
  for (auto& j : joints) raw.world.removeConstraint(j.get());
}

// The millisecond unit matters: main prints these times beside step_ms, which is in milliseconds.
// Renaming a function also means changing the names main looks up.
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

/// Also collects the gadgets' share of every engine repetition and the fastest engine step.
class GadgetReporter : public bench::FastestReporter {
 public:
  // Sorts `shares` in place, so repetition order is lost. Fifteen repetitions give the eighth
  // value; an even count gives the upper of the middle two.
  double MedianShare() {
    if (shares.empty()) return 0;
    std::sort(shares.begin(), shares.end());
    return shares[shares.size() / 2];
  }
  std::vector<double> shares;
  double fastest_step = 0;

 protected:
  // Raw Bullet runs carry neither counter and drop out here. The share is relative to the step
  // alone, not the whole frame: 0.1 ms of gadgets over a 2 ms step gives 0.05, printed as 5.00 %.
  void Repetition(const Run& r) override {
    auto g = r.counters.find("gadgets_ms"), s = r.counters.find("step_ms");
    if (g == r.counters.end() || s == r.counters.end() || s->second.value <= 0) return;
    shares.push_back(g->second.value / s->second.value);
    // Kept separately from the fastest whole frame, so the two may come from different
    // repetitions.
    if (fastest_step == 0 || s->second.value < fastest_step) fastest_step = s->second.value;
  }
};

}  // namespace

int main(int argc, char** argv) {
  GadgetReporter reporter;
  bench::RunRepeatedAndInterleaved(argc, argv, reporter);
  double raw = reporter.Time("BM_RawBullet"), engine = reporter.Time("BM_EngineFrame");
  // A benchmark filter on the command line can leave either side out; its time is then 0 and no
  // ratio is printed.
  if (raw > 0 && engine > 0)
    std::printf("fastest frame: raw Bullet %.3f ms, engine with gadgets %.3f ms (its step alone %.3f ms); "
                "engine / raw Bullet = %.3f, step alone / raw Bullet = %.3f\n",
                raw, engine, reporter.fastest_step, engine / raw, reporter.fastest_step / raw);
  std::printf("gadgets' own work, median over repetitions: %.2f %% of the engine's step\n", reporter.MedianShare() * 100);
  benchmark::Shutdown();
  return 0;
}
