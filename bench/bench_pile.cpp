// A pile of 1000 props (the map's crate, box, barrel and plank templates, 250 each) dropped in ten
// layers over the first ten frames into the map Sunvale, then 600 headless frames at 60 Hz through
// the engine's whole frame (input, game components, physics, interface, destroys). Beside it, raw
// Bullet drops the same shapes with the same masses, damping and sleep thresholds onto a ground box
// at the same frames and runs the same physics steps: the physics work without the game around it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/MedianReporter.h"
#include "bench/RawWorld.h"
#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

constexpr int kLayers = 10;   // one layer dropped per frame
constexpr int kPerRow = 10;   // a layer is kPerRow × kPerRow props
constexpr int kFrames = 600;  // timed frames after the drop
constexpr float kFrame = 1.f / 60.f;
constexpr float kStep = 0.02f;

enum Kind { kCrate, kBox, kBarrel, kPlank };
const char* const kTemplates[] = {"Crate", "Box", "Barrel", "Plank"};

struct Drop {
  Kind kind;
  glm::vec3 position;
  glm::quat rotation;
};

/// Layer `layer` of the pile: an open stretch of ground east of the platform, 32 m × 16 m.
std::vector<Drop> Layer(int layer) {
  std::vector<Drop> out;
  for (int ix = 0; ix < kPerRow; ++ix)
    for (int iz = 0; iz < kPerRow; ++iz) {
      int n = (layer * kPerRow + ix) * kPerRow + iz;
      Kind kind = static_cast<Kind>((ix + iz + layer) % 4);
      glm::vec3 at{38.f + (ix - 4.5f) * 3.2f, 1.5f + 2.2f * layer, 20.f + (iz - 4.5f) * 1.6f};
      float yaw = glm::radians(float(n * 37 % 31) - 15.f), roll = glm::radians(float(n * 53 % 21) - 10.f);
      out.push_back({kind, at, glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(roll, glm::vec3(0, 0, 1))});
    }
  return out;
}

/// The physics steps the frame function runs in one frame of kFrame, carrying the accumulator `acc`.
int StepsIn(double& acc) {
  int steps = 0;
  acc += kFrame;
  while (acc >= kStep) {
    acc -= kStep;
    ++steps;
  }
  return steps;
}

void BM_PileEngine(benchmark::State& state) {
  using namespace engine;
  EngineContext::Current().Reset();
  AudioDevice::SetDisabled(true);
  if (!ContentLoader::LoadBuildSettings() || !SceneLoader::LoadSceneNow("Sunvale")) {
    state.SkipWithError("cannot load Sunvale");
    return;
  }
  SceneObject* templates[4];
  for (int k = 0; k < 4; ++k) templates[k] = TemplateLibrary::Load(kTemplates[k]);
  for (int layer = 0; layer < kLayers; ++layer) {
    for (const Drop& d : Layer(layer)) World::Clone(*templates[d.kind], d.position, d.rotation);
    Runtime::Frame(kFrame);
  }
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f) Runtime::Frame(kFrame);
  int awake = 0;
  for (Rigidbody* rb : World::FindAll<Rigidbody>()) awake += rb->IsSleeping() ? 0 : 1;
  state.counters["awake_at_end"] = awake;
  EngineContext::Current().Reset();
}

/// The engine's damping for a drag of 1/s over one step (kept fraction 1/(1 + drag·dt)).
float Damping(float drag) { return std::clamp(1.f - std::pow(1.f / (1.f + drag * kStep), 1.f / kStep), 0.f, 1.f); }

void BM_PileRawBullet(benchmark::State& state) {
  // The templates' shapes at their scales, with the engine's margins.
  btBoxShape ground(btVector3(120, 0.5f, 120));
  btBoxShape crate(btVector3(0.7f, 0.7f, 0.7f));
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btCapsuleShape barrel(0.35f, 0.3f);
  btBoxShape plank(btVector3(1.5f, 0.075f, 0.3f));
  plank.setMargin(0.25f * 0.075f);
  btCollisionShape* shapes[] = {&crate, &box, &barrel, &plank};
  const float masses[] = {25.f, 10.f, 20.f, 8.f};
  const float sleep = std::sqrt(2.f * 0.005f);
  bench::RawWorld raw;  // after the shapes, so its bodies go first
  raw.Add(&ground, 0, btVector3(0, -0.5f, 0));
  double acc = 0;
  for (int layer = 0; layer < kLayers; ++layer) {
    for (const Drop& d : Layer(layer)) {
      btTransform at(btQuaternion(d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w),
                     btVector3(d.position.x, d.position.y, d.position.z));
      btRigidBody& b = raw.Add(shapes[d.kind], masses[d.kind], at);
      b.setSleepingThresholds(sleep, sleep);
      b.setDamping(0.f, Damping(0.05f));
    }
    for (int s = StepsIn(acc); s > 0; --s) raw.world.stepSimulation(kStep, 0, kStep);
  }
  for (auto _ : state)
    for (int f = 0; f < kFrames; ++f)
      for (int s = StepsIn(acc); s > 0; --s) raw.world.stepSimulation(kStep, 0, kStep);
  int awake = 0;
  for (auto& b : raw.bodies) awake += b->getInvMass() > 0 && b->isActive() ? 1 : 0;
  state.counters["awake_at_end"] = awake;
}

BENCHMARK(BM_PileRawBullet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PileEngine)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  auto [raw, engine] = bench::RunAndCompare(argc, argv, 5, "BM_PileRawBullet", "BM_PileEngine");
  raw /= kFrames;
  engine /= kFrames;
  if (raw > 0 && engine > 0)
    std::printf("median frame: raw Bullet %.3f ms, engine frame %.3f ms (budget 4 ms); engine / raw Bullet = %.2f\n", raw,
                engine, engine / raw);
  return 0;
}
