// Steps 1000 resting boxes and 200 five-box compounds, all kept awake, through the engine's physics
// layer and through Bullet directly with the same shapes, and prints the layer's overhead ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int kBoxes = 1000;
constexpr int kCompounds = 200;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;

glm::vec3 BoxPlace(int i) { return {(i % 32) * 1.5f - 24.f, 0.5f, (i / 32) * 1.5f - 24.f}; }
glm::vec3 CompoundPlace(int i) { return {(i % 20) * 2.5f - 25.f, 0.25f, (i / 20) * 2.5f + 30.f}; }
// A plus sign of five 0.5 m boxes, lying flat.
const glm::vec3 kArms[5] = {{0, 0, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0, -0.5f}};

void StepEngine() {
  for (engine::EngineSystem* s : engine::World::Systems()) s->FixedStep(kStep);
}

void BM_EngineLayer(benchmark::State& state) {
  using namespace engine;
  Scene& scene = World::Active();
  GameObject* ground = scene.CreateObject("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {150, 1, 150};
  auto body = [](GameObject* o, float mass) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->sleepThreshold = 0;  // stays awake
    rb->angularDrag = 0;
  };
  for (int i = 0; i < kBoxes; ++i) {
    GameObject* o = scene.CreateObject("Box");
    o->transform()->SetPosition(BoxPlace(i));
    o->AddComponent<BoxCollider>();
    body(o, 1.f);
  }
  for (int i = 0; i < kCompounds; ++i) {
    GameObject* root = scene.CreateObject("Cross");
    root->transform()->SetPosition(CompoundPlace(i));
    for (const glm::vec3& arm : kArms) {
      GameObject* part = scene.CreateObject("Part", root->transform());
      part->transform()->SetLocalPosition(arm);
      part->AddComponent<BoxCollider>()->size = glm::vec3(0.5f);
    }
    body(root, 5.f);
  }
  for (int i = 0; i < kSettleSteps; ++i) StepEngine();
  for (auto _ : state) StepEngine();
  EngineContext::Current().Reset();
}

void BM_RawBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape* shape, float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(at);
    auto b = std::make_unique<btRigidBody>(info);
    if (mass > 0) b->setSleepingThresholds(0, 0);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  };
  shapes.push_back(std::make_unique<btBoxShape>(btVector3(75, 0.5f, 75)));
  add(shapes.back().get(), 0, btVector3(0, -0.5f, 0));
  auto* cube = new btBoxShape(btVector3(0.5f, 0.5f, 0.5f));
  shapes.emplace_back(cube);
  for (int i = 0; i < kBoxes; ++i) {
    glm::vec3 p = BoxPlace(i);
    add(cube, 1.f, btVector3(p.x, p.y, p.z));
  }
  auto* small = new btBoxShape(btVector3(0.25f, 0.25f, 0.25f));
  shapes.emplace_back(small);
  for (int i = 0; i < kCompounds; ++i) {
    auto* cross = new btCompoundShape();
    for (const glm::vec3& arm : kArms) cross->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(arm.x, arm.y, arm.z)), small);
    shapes.emplace_back(cross);
    glm::vec3 p = CompoundPlace(i);
    add(cross, 5.f, btVector3(p.x, p.y, p.z));
  }
  for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
  for (auto& b : bodies) world.removeRigidBody(b.get());
}

BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond)->MinTime(0.5);

/// Prints as usual and keeps each benchmark's fastest repetition: on a shared machine other work
/// only ever adds time, so the minimum is the steadiest estimate of the cost itself.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type != Run::RT_Iteration) continue;
      double t = r.GetAdjustedCPUTime();
      if (!fastest.count(name) || t < fastest[name]) fastest[name] = t;
    }
  }
  double Time(const std::string& name) { return fastest.count(name) ? fastest[name] : 0.0; }
  std::map<std::string, double> fastest;
};

}  // namespace

int main(int argc, char** argv) {
  // Repeated and interleaved by default, so a changing machine load hits both sides alike.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=15", interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(reps.data());
  args.push_back(interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double raw = reporter.Time("BM_RawBullet"), layer = reporter.Time("BM_EngineLayer");
  if (raw > 0 && layer > 0)
    std::printf("fastest step: raw Bullet %.3f ms, engine layer %.3f ms; engine layer / raw Bullet = %.3f (overhead %.1f %%)\n",
                raw, layer, layer / raw, (layer / raw - 1.0) * 100.0);
  benchmark::Shutdown();
  return 0;
}
