// A pile of props (the map's crate, box, barrel and plank templates in turn) dropped in ten layers
// over the first ten frames onto open ground in the map Sunvale, played headless through the
// engine's whole frame (input, game components, physics, interface, destroys), against raw Bullet
// doing the same bodies in the same run:
// - moving: the first 5 s after the drop at 60 frames a second, against raw Bullet dropping the
//   same shapes with the same masses, damping, rolling resistance and sleep thresholds onto a
//   ground box at the same frames and running the same physics steps (no map, player or interface);
// - settled: 15 s after the drop, the 60 Hz frame (budget 1 ms for 1000 props), and frames of one
//   physics step each against raw Bullet stepping the same bodies where the engine left them, all
//   asleep (its cheapest settled step), in alternating blocks; and the map alone (its player,
//   contraptions and interface, which raw Bullet does not have) in the same frames.
//   bench_pile [--props N,N,...] [--runs R]   (default: 1000 props, 3 runs; --scaling: 250..4000)
#include <btBulletDynamicsCommon.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/RawWorld.h"
#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr int kLayers = 10;  // one layer dropped per frame
constexpr float kFrame = 1.f / 60.f;
constexpr float kStep = 0.02f;
constexpr int kMovingFrames = 300;   // 5 s
constexpr int kSettleFrames = 900;   // to 15 s after the drop
constexpr int kSettledFrames = 120;  // 60 Hz frames timed once settled
constexpr int kBlocks = 4, kBlock = 25;  // settled one-step frames against raw steps

enum Kind { kCrate, kBox, kBarrel, kPlank };
const char* const kTemplates[] = {"Crate", "Box", "Barrel", "Plank"};

struct Drop {
  Kind kind;
  glm::vec3 position;
  glm::quat rotation;
};

/// Layer `layer` of a pile of `props`: a grid on open ground east of the platform (from x = 24 m),
/// 32 m × 16 m for a thousand props and growing with their number.
std::vector<Drop> Layer(int props, int layer) {
  const int per_layer = props / kLayers;
  const int columns = std::max(1, int(std::lround(10 * std::sqrt(props / 1000.0))));
  const int rows = (per_layer + columns - 1) / columns;
  std::vector<Drop> out;
  for (int k = 0; k < per_layer; ++k) {
    const int ix = k / rows, iz = k % rows;
    const int n = layer * per_layer + k;
    const Kind kind = static_cast<Kind>((ix + iz + layer) % 4);
    const glm::vec3 at{24.f + ix * 3.2f, 1.5f + 2.2f * layer,
                       20.f + (iz - 0.5f * (rows - 1)) * 1.6f};
    const float yaw = glm::radians(float(n * 37 % 31) - 15.f), roll = glm::radians(float(n * 53 % 21) - 10.f);
    out.push_back({kind, at, glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(roll, glm::vec3(0, 0, 1))});
  }
  return out;
}

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

/// The physics steps the frame function runs in one frame of `frame` seconds, carrying `acc`.
int StepsIn(double& acc, double frame) {
  int steps = 0;
  acc += frame;
  while (acc >= kStep - 1e-9) {
    acc -= kStep;
    ++steps;
  }
  return steps;
}

/// The templates' shapes at their scales, with the engine's margins and masses.
struct RawShapes {
  btBoxShape ground{btVector3(200, 0.5f, 200)};
  btBoxShape crate{btVector3(0.7f, 0.7f, 0.7f)};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  btCapsuleShape barrel{0.35f, 0.3f};
  btBoxShape plank{btVector3(1.5f, 0.075f, 0.3f)};
  RawShapes() { plank.setMargin(0.25f * 0.075f); }
  btCollisionShape* Of(Kind k) {
    btCollisionShape* shapes[] = {&crate, &box, &barrel, &plank};
    return shapes[k];
  }
  static float Mass(Kind k) {
    const float masses[] = {25.f, 10.f, 20.f, 8.f};
    return masses[k];
  }
};

/// The engine's damping for a drag of 1/s over one step (kept fraction 1/(1 + drag·dt)).
float Damping(float drag) { return std::clamp(1.f - std::pow(1.f / (1.f + drag * kStep), 1.f / kStep), 0.f, 1.f); }

btRigidBody& AddProp(bench::RawWorld& raw, RawShapes& shapes, Kind kind, const btTransform& at) {
  const float sleep = std::sqrt(2.f * 0.005f);
  btRigidBody& b = raw.Add(shapes.Of(kind), RawShapes::Mass(kind), at);
  b.setSleepingThresholds(sleep, sleep);
  b.setDamping(0.f, Damping(0.05f));
  if (kind == kBarrel) b.setRollingFriction(0.03f);  // the engine's rolling resistance of round bodies
  return b;
}

struct Result {
  double bare_map = 0;                         // ms a one-step frame of the map alone, 15 s in
  double moving_engine = 0, moving_raw = 0;    // ms a frame over the first 5 s
  double settled_frame = 0;                    // ms a 60 Hz frame, 15 s after the drop
  double settled_step_engine = 0, settled_step_raw = 0;  // ms a one-step frame / raw step, settled
  double asleep = 0;                           // fraction of the props asleep 15 s after the drop
};

void OpenMap() {
  using namespace engine;
  EngineContext::Current().Reset();
  AudioDevice::SetDisabled(true);
  if (!ContentLoader::LoadBuildSettings() || !SceneLoader::LoadSceneNow("Sunvale")) {
    std::fprintf(stderr, "bench_pile: cannot load Sunvale\n");
    std::exit(1);
  }
}

/// The map alone (its player, contraptions and interface): what a settled frame costs before any prop.
void RunBareMap(Result& out) {
  OpenMap();
  for (int f = 0; f < kSettleFrames; ++f) engine::Runtime::Frame(kFrame);
  const double t = CpuMs();
  for (int f = 0; f < kBlocks * kBlock; ++f) engine::Runtime::Frame(kStep);
  out.bare_map = (CpuMs() - t) / (kBlocks * kBlock);
  engine::EngineContext::Current().Reset();
}

/// The engine side of one run, with the settled raw reference built from where its props came to rest.
void RunEngine(int props, Result& out) {
  using namespace engine;
  OpenMap();
  SceneObject* templates[4];
  for (int k = 0; k < 4; ++k) templates[k] = TemplateLibrary::Load(kTemplates[k]);
  std::vector<std::pair<Ref<Rigidbody>, Kind>> pile;
  for (int layer = 0; layer < kLayers; ++layer) {
    for (const Drop& d : Layer(props, layer))
      pile.push_back({World::Clone(*templates[d.kind], d.position, d.rotation)->Get<Rigidbody>(), d.kind});
    Runtime::Frame(kFrame);
  }
  double t0 = CpuMs();
  for (int f = 0; f < kMovingFrames; ++f) Runtime::Frame(kFrame);
  out.moving_engine = (CpuMs() - t0) / kMovingFrames;
  for (int f = kMovingFrames; f < kSettleFrames; ++f) Runtime::Frame(kFrame);
  int asleep = 0;
  for (auto& [rb, kind] : pile) asleep += rb && rb->IsSleeping();
  out.asleep = double(asleep) / pile.size();

  std::vector<double> frames;
  for (int f = 0; f < kSettledFrames; ++f) {
    const double t = CpuMs();
    Runtime::Frame(kFrame);
    frames.push_back(CpuMs() - t);
  }
  out.settled_frame = Median(frames);

  // Raw Bullet with the same bodies where the engine left them, every one asleep.
  RawShapes shapes;
  auto raw = std::make_unique<bench::RawWorld>();
  raw->Add(&shapes.ground, 0, btVector3(0, -0.5f, 0));
  for (auto& [rb, kind] : pile) {
    if (!rb) continue;
    const glm::vec3 p = rb->position();
    const glm::quat q = rb->rotation();
    btRigidBody& b = AddProp(*raw, shapes, kind, btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
    b.setActivationState(ISLAND_SLEEPING);
  }
  raw->Step(kStep);  // its pairs found once
  std::vector<double> engine_blocks, raw_blocks;
  for (int block = 0; block < kBlocks; ++block) {
    double t = CpuMs();
    for (int f = 0; f < kBlock; ++f) Runtime::Frame(kStep);
    engine_blocks.push_back((CpuMs() - t) / kBlock);
    t = CpuMs();
    for (int f = 0; f < kBlock; ++f) raw->Step(kStep);
    raw_blocks.push_back((CpuMs() - t) / kBlock);
  }
  out.settled_step_engine = Median(engine_blocks);
  out.settled_step_raw = Median(raw_blocks);
  raw.reset();
  EngineContext::Current().Reset();
}

/// Raw Bullet dropping the same pile: its frames over the first 5 s.
void RunRaw(int props, Result& out) {
  RawShapes shapes;
  bench::RawWorld raw;
  raw.Add(&shapes.ground, 0, btVector3(0, -0.5f, 0));
  double acc = 0;
  for (int layer = 0; layer < kLayers; ++layer) {
    for (const Drop& d : Layer(props, layer))
      AddProp(raw, shapes, d.kind,
              btTransform(btQuaternion(d.rotation.x, d.rotation.y, d.rotation.z, d.rotation.w),
                          btVector3(d.position.x, d.position.y, d.position.z)));
    for (int s = StepsIn(acc, kFrame); s > 0; --s) raw.Step(kStep);
  }
  const double t0 = CpuMs();
  for (int f = 0; f < kMovingFrames; ++f)
    for (int s = StepsIn(acc, kFrame); s > 0; --s) raw.Step(kStep);
  out.moving_raw = (CpuMs() - t0) / kMovingFrames;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes{1000};
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--scaling")) {
      sizes = {250, 500, 1000, 2000, 4000};
    } else if (!std::strcmp(argv[i], "--props") && i + 1 < argc) {
      sizes.clear();
      for (char* s = std::strtok(argv[++i], ","); s; s = std::strtok(nullptr, ",")) sizes.push_back(std::atoi(s));
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_pile [--props N,N,...] [--scaling] [--runs R]\n");
      return 2;
    }
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  std::printf("%6s | %-26s | %-55s | %s\n", "props", "moving frame, ms: raw eng x",
              "settled: 60 Hz frame; step: eng raw x (bare map, x without it)", "asleep at 15 s");
  for (int props : sizes) {
    std::vector<Result> results(runs);
    for (Result& r : results) {  // the sides alternate, so the machine's load meets them alike
      RunRaw(props, r);
      RunEngine(props, r);
      RunBareMap(r);
    }
    auto median = [&](double Result::*field) {
      std::vector<double> v;
      for (const Result& r : results) v.push_back(r.*field);
      return Median(v);
    };
    std::vector<double> moving_ratio, settled_ratio, pile_ratio;
    for (const Result& r : results) {
      moving_ratio.push_back(r.moving_engine / r.moving_raw);
      settled_ratio.push_back(r.settled_step_engine / r.settled_step_raw);
      pile_ratio.push_back((r.settled_step_engine - r.bare_map) / r.settled_step_raw);
    }
    std::printf("%6d | %7.3f %7.3f %6.2f   | %7.3f; %7.3f %7.3f %6.2f (%5.3f, %4.2f) | %5.1f %%\n", props,
                median(&Result::moving_raw), median(&Result::moving_engine), Median(moving_ratio),
                median(&Result::settled_frame), median(&Result::settled_step_engine), median(&Result::settled_step_raw),
                Median(settled_ratio), median(&Result::bare_map), Median(pile_ratio), 100 * median(&Result::asleep));
  }
  return 0;
}
