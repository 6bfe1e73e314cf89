// What a save's size or arrangement costs the physics layer, against raw Bullet in the same run:
// - a large group: N planks welded under one body (a long floor, 40 planks a row), from the scene
//   objects to the first query that sees it, against Bullet's own compound taking the same children
//   one at a time (the group's tree grows a part per insertion);
// - a crowd: N unit boxes entering the world at one point (a save with every prop at one place),
//   the first 100 frames' mean and worst, against raw Bullet stepping the same boxes on a grid with
//   gaps of a tenth of their size (as the engine sets a crowd apart, eight left at the point). The process's peak memory is
//   printed after each crowd: run one size per invocation to read it for that size.
//   bench_crowds [--parts N,N,...] [--crowd N,N,...] [--runs R]
#include <btBulletDynamicsCommon.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/RawWorld.h"
#include "engine/app/Runtime.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kCrowdFrames = 100;

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

glm::vec3 PlankAt(int i) { return {(i % 40) * 3.2f, 0.f, (i / 40) * 0.7f}; }

/// The group through the engine: objects made, then the query that builds the body.
double EngineGroup(int parts) {
  using namespace engine;
  EngineContext::Current().Reset();
  const double t0 = CpuMs();
  SceneObject* root = World::Active().CreateObject("Floor");
  {
    LifecycleBatch batch;
    for (int i = 0; i < parts; ++i) {
      SceneObject* p = World::Active().CreateObject("Plank", root->transform());
      p->transform()->SetLocalPosition(PlankAt(i));
      p->Add<BoxCollider>()->size = {3.f, 0.15f, 0.6f};
    }
    root->Add<Rigidbody>()->SetMass(8.f * parts);
  }
  RaycastHit hit;
  const glm::vec3 last = PlankAt(parts - 1);
  const bool found = Physics::Raycast(last + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10.f);
  const double ms = CpuMs() - t0;
  if (!found || hit.rigidbody != root->Get<Rigidbody>()) std::fprintf(stderr, "bench_crowds: the group is not hit\n");
  EngineContext::Current().Reset();
  return ms;
}

/// The same group straight on Bullet: its compound shape taking the children one at a time, the body
/// added, one ray.
double RawGroup(int parts) {
  const double t0 = CpuMs();
  btBoxShape plank(btVector3(1.5f, 0.075f, 0.3f));
  btCompoundShape compound(true, parts);
  for (int i = 0; i < parts; ++i) {
    const glm::vec3 p = PlankAt(i);
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)), &plank);
  }
  bench::RawWorld raw;
  btRigidBody& body = raw.Add(&compound, 8.f * parts, btVector3(0, 0, 0));
  const glm::vec3 last = PlankAt(parts - 1);
  btCollisionWorld::ClosestRayResultCallback ray(btVector3(last.x, 5, last.z), btVector3(last.x, -5, last.z));
  raw.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  const double ms = CpuMs() - t0;
  if (ray.m_collisionObject != &body) std::fprintf(stderr, "bench_crowds: the raw group is not hit\n");
  return ms;
}

struct Frames {
  double mean = 0, worst = 0;
};

/// `boxes` unit boxes of 10 kg entering at one point 2 m over a ground, then the first frames.
Frames EngineCrowd(int boxes) {
  using namespace engine;
  EngineContext::Current().Reset();
  SceneObject* ground = World::Active().CreateObject("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->Add<BoxCollider>()->size = {400, 1, 400};
  for (int i = 0; i < boxes; ++i) {
    SceneObject* o = World::Active().CreateObject("Box");
    o->transform()->SetPosition({0, 2, 0});
    o->Add<BoxCollider>();
    o->Add<Rigidbody>()->SetMass(10);
  }
  Frames out;
  for (int f = 0; f < kCrowdFrames; ++f) {
    const double t = CpuMs();
    Runtime::Frame(kStep);
    const double ms = CpuMs() - t;
    out.mean += ms / kCrowdFrames;
    out.worst = std::max(out.worst, ms);
  }
  EngineContext::Current().Reset();
  return out;
}

/// The same boxes on a grid 1.2 m apart (a crowd's spacing once set apart), 2 m over the ground, on raw Bullet.
Frames RawApart(int boxes) {
  btBoxShape ground(btVector3(200, 0.5f, 200)), cube(btVector3(0.5f, 0.5f, 0.5f));
  bench::RawWorld raw;
  raw.Add(&ground, 0, btVector3(0, -0.5f, 0));
  const int side = static_cast<int>(std::ceil(std::sqrt(double(boxes))));
  for (int i = 0; i < boxes; ++i) raw.Add(&cube, 10.f, btVector3((i % side) * 1.2f, 2.f, (i / side) * 1.2f));
  Frames out;
  for (int f = 0; f < kCrowdFrames; ++f) {
    const double t = CpuMs();
    raw.Step(kStep);
    const double ms = CpuMs() - t;
    out.mean += ms / kCrowdFrames;
    out.worst = std::max(out.worst, ms);
  }
  return out;
}

std::vector<int> Sizes(char* list) {
  std::vector<int> out;
  for (char* s = std::strtok(list, ","); s; s = std::strtok(nullptr, ",")) out.push_back(std::atoi(s));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> parts{4000, 16000, 64000}, crowd{2000, 5000};
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--parts") && i + 1 < argc) {
      parts = Sizes(argv[++i]);
    } else if (!std::strcmp(argv[i], "--crowd") && i + 1 < argc) {
      crowd = Sizes(argv[++i]);
    } else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: bench_crowds [--parts N,N,...] [--crowd N,N,...] [--runs R]\n");
      return 2;
    }
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);  // the crowd's own notices are expected
  for (int n : parts) {
    std::vector<double> engine_ms, raw_ms;
    for (int r = 0; r < runs; ++r) {  // alternating, so the machine's load meets both alike
      raw_ms.push_back(RawGroup(n));
      engine_ms.push_back(EngineGroup(n));
    }
    std::printf("group of %6d parts: engine %8.1f ms, Bullet's compound one part at a time %8.1f ms; raw / engine %.1f\n",
                n, Median(engine_ms), Median(raw_ms), Median(raw_ms) / Median(engine_ms));
  }
  for (int n : crowd) {
    std::vector<double> mean, worst, raw_mean, raw_worst;
    for (int r = 0; r < runs; ++r) {
      const Frames raw = RawApart(n);
      const Frames eng = EngineCrowd(n);
      raw_mean.push_back(raw.mean);
      raw_worst.push_back(raw.worst);
      mean.push_back(eng.mean);
      worst.push_back(eng.worst);
    }
    std::printf("crowd of %5d boxes at one point: frame mean %6.2f ms, worst %7.2f ms; raw Bullet, the same boxes set apart: "
                "mean %6.2f ms, worst %6.2f ms; mean engine / raw %.2f; peak memory so far %ld MB\n",
                n, Median(mean), Median(worst), Median(raw_mean), Median(raw_worst), Median(mean) / Median(raw_mean),
                PeakMegabytes());
  }
  return 0;
}
