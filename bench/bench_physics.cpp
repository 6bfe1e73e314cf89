// Steps 1000 resting boxes and 200 five-box compounds through the engine's physics layer and
// through Bullet directly with the same shapes, and prints the layer's overhead ratio: all kept
// awake (the bodies move: Bullet does its whole work every step), and settled (every body asleep:
// what is left of a step is the bookkeeping over bodies that do nothing).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/MedianReporter.h"
#include "bench/RawWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

// Both benchmarks take their layout from BoxPlace, CompoundPlace and kArms, so they start from the
// same positions. Each runs kSettleSteps untimed steps, then times one fixed step per iteration.
// The engine side builds objects in the active world and shuts it down afterwards, while the raw
// side keeps shapes and bodies in locals.
constexpr int kBoxes = 1000;
constexpr int kCompounds = 200;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;

// Rows of 32, 1.5 m apart: box 33 is column 1, row 1, so x = z = -22.5. The last row lies at z =
// 22.5, short of the compounds, which start at z = 30.
glm::vec3 BoxPlace(int i) { return {(i % 32) * 1.5f - 24.f, 0.5f, (i / 32) * 1.5f - 24.f}; }
glm::vec3 CompoundPlace(int i) { return {(i % 20) * 2.5f - 25.f, 0.25f, (i / 20) * 2.5f + 30.f}; }
// A plus sign of five 0.5 m boxes, lying flat.
const glm::vec3 kArms[5] = {{0, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};

void StepEngine() {
  for (engine::EngineSystem* s : engine::World::Systems()) s->PhysicsStep(kStep);
}

/// The engine's scene of boxes and compounds; `awake`: kept awake, else with the default sleep threshold.
void BuildEngineScene(bool awake) {
  using namespace engine;
  Scene& scene = World::Active();
  SceneObject* ground = scene.CreateObject("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->Add<BoxCollider>()->size = {150, 1, 150};
  auto body = [awake](SceneObject* o, float mass) {
    auto* rb = o->Add<Rigidbody>();
    rb->SetMass(mass);
    if (awake) rb->sleepThreshold = 0;  // stays awake
    rb->angularDrag = 0;
  };
  for (int i = 0; i < kBoxes; ++i) {
    SceneObject* o = scene.CreateObject("Box");
    o->transform()->SetPosition(BoxPlace(i));
    o->Add<BoxCollider>();
    body(o, 1.f);
  }
  for (int i = 0; i < kCompounds; ++i) {
    SceneObject* root = scene.CreateObject("Cross");
    root->transform()->SetPosition(CompoundPlace(i));
    for (const glm::vec3& arm : kArms) {
      SceneObject* part = scene.CreateObject("Part", root->transform());
      part->transform()->SetLocalPosition(arm);
      part->Add<BoxCollider>()->size = glm::vec3(0.5f);
    }
    body(root, 5.f);
  }
}

void BM_EngineLayer(benchmark::State& state) {
  BuildEngineScene(true);
  for (int i = 0; i < kSettleSteps; ++i) StepEngine();
  for (auto _ : state) StepEngine();
  engine::World::Shutdown();
}

void BM_EngineLayerSettled(benchmark::State& state) {
  BuildEngineScene(false);
  for (int i = 0; i < 3 * kSettleSteps; ++i) StepEngine();  // long enough for every body to fall asleep
  for (auto _ : state) StepEngine();
  int awake = 0;
  for (engine::Rigidbody* rb : engine::World::FindAll<engine::Rigidbody>()) awake += !rb->IsSleeping();
  state.counters["awake"] = awake;
  engine::World::Shutdown();
}

void BM_RawBullet(benchmark::State& state) {
  // Bullet takes half extents: 75 here matches the engine ground's size of 150.
  btBoxShape ground(btVector3(75, 0.5f, 75)), cube(btVector3(0.5f, 0.5f, 0.5f)), small(btVector3(0.25f, 0.25f, 0.25f));
  // Bodies don't own their shapes; the pointers keep each compound's address fixed while the
  // vector grows.
  std::vector<std::unique_ptr<btCompoundShape>> crosses;
  bench::RawWorld raw;  // after the shapes, so its bodies go first
  raw.Add(&ground, 0, btVector3(0, -0.5f, 0));
  for (int i = 0; i < kBoxes; ++i) {
    glm::vec3 p = BoxPlace(i);
    // Bullet counts a body as resting only when its speed is below the threshold, which zero rules
    // out even at a standstill.
    raw.Add(&cube, 1.f, btVector3(p.x, p.y, p.z)).setSleepingThresholds(0, 0);
  }
  for (int i = 0; i < kCompounds; ++i) {
    crosses.push_back(std::make_unique<btCompoundShape>());
    for (const glm::vec3& arm : kArms)
      crosses.back()->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(arm.x, arm.y, arm.z)), &small);
    glm::vec3 p = CompoundPlace(i);
    raw.Add(crosses.back().get(), 5.f, btVector3(p.x, p.y, p.z)).setSleepingThresholds(0, 0);
  }
  // With zero substeps allowed, Bullet advances exactly one step of the given time instead of
  // accumulating it.
  for (int i = 0; i < kSettleSteps; ++i) raw.world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) raw.world.stepSimulation(kStep, 0, kStep);
}

/// The same bodies in raw Bullet, every one asleep where it was placed (resting already).
void BM_RawBulletSettled(benchmark::State& state) {
  btBoxShape ground(btVector3(75, 0.5f, 75)), cube(btVector3(0.5f, 0.5f, 0.5f)), small(btVector3(0.25f, 0.25f, 0.25f));
  std::vector<std::unique_ptr<btCompoundShape>> crosses;
  bench::RawWorld raw;
  raw.Add(&ground, 0, btVector3(0, -0.5f, 0));
  for (int i = 0; i < kBoxes; ++i) {
    glm::vec3 p = BoxPlace(i);
    raw.Add(&cube, 1.f, btVector3(p.x, p.y, p.z));
  }
  for (int i = 0; i < kCompounds; ++i) {
    crosses.push_back(std::make_unique<btCompoundShape>());
    for (const glm::vec3& arm : kArms)
      crosses.back()->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(arm.x, arm.y, arm.z)), &small);
    glm::vec3 p = CompoundPlace(i);
    raw.Add(crosses.back().get(), 5.f, btVector3(p.x, p.y, p.z));
  }
  raw.world.stepSimulation(kStep, 0, kStep);  // pairs and contacts found once
  for (auto& b : raw.bodies)
    if (b->getInvMass() > 0) b->setActivationState(ISLAND_SLEEPING);
  for (int i = 0; i < kSettleSteps; ++i) raw.world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) raw.world.stepSimulation(kStep, 0, kStep);
  int awake = 0;
  for (auto& b : raw.bodies) awake += b->getInvMass() > 0 && b->isActive();
  state.counters["awake"] = awake;
}

BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_RawBulletSettled)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_EngineLayerSettled)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::MedianReporter reporter;
  bench::RunAll(argc, argv, 15, reporter);
  auto print = [&](const char* what, const char* raw_name, const char* layer_name) {
    const double raw = reporter.Median(raw_name), layer = reporter.Median(layer_name);
    if (raw > 0 && layer > 0)
      std::printf("%s: median step raw Bullet %.3f ms, engine layer %.3f ms; engine layer / raw Bullet = %.3f\n", what,
                  raw, layer, layer / raw);
  };
  print("moving (all awake)", "BM_RawBullet", "BM_EngineLayer");
  print("settled (all asleep)", "BM_RawBulletSettled", "BM_EngineLayerSettled");
  return 0;
}
