// The first map (content/scenes/Sunvale.json) played headless at 60 Hz with a full sandbox on it:
// 1000 loose props from the resource library and 50 contraptions built with the tool gun, each two
// crates welded under a plate with two thrusters and a hover ball (100 thrusters firing, in
// opposed pairs so the groups stay in the map, and 50 hover balls holding the groups 3 m up).
// Every frame is one Runtime::Frame (input, scripts and components, physics, particles, sound
// bookkeeping, the interface; nothing is drawn headless) and is timed alone; 600 frames give the
// median and the 99th percentile. The bare map, run alternately in the same invocation, is the
// reference.
//
// Then 20 cars built with the tool gun's machine modes (two planks welded into a deck, four wheels
// on motored axles) driving across the map on their number, against the bare map in the same way.
//
// Then the weld of two 50-part groups with the tool gun and its undo, each with the compound
// rebuild it causes, timed over many repetitions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/host/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/core/KeyButton.h"
#include "game/gadgets/Parameter.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGun.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
using Mode = game::ToolGun::Mode;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 600;
constexpr int kRuns = 5;
constexpr int kProps = 1000;
constexpr int kContraptions = 50;
constexpr int kWeldRepetitions = 200;
constexpr int kCars = 20;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Spread {
  double median = 0, p99 = 0;
};

Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v[v.size() / 2], v[std::min(v.size() - 1, static_cast<size_t>(v.size() * 0.99))]};
}

template <class T>
T* FindOne() {
  return World::FindFirst<T>();
}

/// A tool gun of the bench's own, aimed from `from` at `at` for one action in `mode`.
void Fire(game::ToolGun& gun, Mode mode, glm::vec3 from, glm::vec3 at) {
  gun.SetMode(static_cast<int>(mode));
  gun.transform()->SetPositionAndRotation(from, LookRotation(at - from));
  gun.GetObject();
}

/// Two crates side by side under a plate, welded with the tool gun, a thruster on the plate's near
/// edge and one on its far edge (pushing against each other on number 1) and a hover ball on top.
void BuildContraption(game::ToolGun& gun, glm::vec3 c) {
  const glm::quat none(1, 0, 0, 0);
  for (float x : {-0.586f, 0.586f})
    World::Clone(*TemplateLibrary::Load("SmallCrate"), c + glm::vec3(x, 0.4f, 0), none);
  World::Clone(*TemplateLibrary::Load("Plate"), c + glm::vec3(0, 0.85f, 0.186f), none);
  const glm::vec3 eye = c + glm::vec3(0, 1.7f, -2.757f), far_eye = c + glm::vec3(0, 1.7f, 3.0f);
  for (float x : {-0.586f, 0.586f}) {
    Fire(gun, Mode::Weld, eye, c + glm::vec3(x, 0.4f, -0.4f));
    Fire(gun, Mode::Weld, eye, c + glm::vec3(0, 0.9f, -0.257f));
  }
  Fire(gun, Mode::Thruster, eye, c + glm::vec3(0, 0.85f, -0.814f));
  Fire(gun, Mode::Thruster, far_eye, c + glm::vec3(0, 0.85f, 1.186f));
  Fire(gun, Mode::HoverBall, eye, c + glm::vec3(0, 0.9f, 0.053f));
}

/// A car at `c` driving along +z: two planks welded side by side, four wheels axled to them, all
/// held still while the tool gun works and let go after.
void BuildCar(game::ToolGun& gun, glm::vec3 c) {
  const glm::quat along = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  const glm::vec3 deck = c + glm::vec3(0, 0.6f, 0);
  std::vector<SceneObject*> parts;
  for (float x : {-0.3f, 0.3f}) parts.push_back(World::Clone(*TemplateLibrary::Load("Plank"), deck + glm::vec3(x, 0, 0), along));
  for (float z : {-1.1f, 1.1f})
    for (float x : {-0.85f, 0.85f})
      parts.push_back(World::Clone(*TemplateLibrary::Load("Wheel"), deck + glm::vec3(x, 0, z), glm::quat(1, 0, 0, 0)));
  for (SceneObject* o : parts) o->Get<Rigidbody>()->SetIsKinematic(true);
  const glm::vec3 above = deck + glm::vec3(0, 3, 0);
  Fire(gun, Mode::Weld, above, deck - glm::vec3(0.3f, 0, 0));
  Fire(gun, Mode::Weld, above, deck + glm::vec3(0.3f, 0, 0));
  for (size_t i = 2; i < parts.size(); ++i) {
    const glm::vec3 hub = parts[i]->transform()->position();
    Fire(gun, Mode::Axle, hub + glm::vec3(hub.x > c.x ? 3.f : -3.f, 0, 0), hub);
    Fire(gun, Mode::Axle, above, deck + glm::vec3(0.3f, 0, 0));
  }
  for (SceneObject* o : parts)
    if (Rigidbody* body = o->Get<Rigidbody>()) body->SetIsKinematic(false);
}

bool LoadMap() {
  EngineContext::Current().Reset();
  Screen::SetSize(1280, 720);
  if (!ContentLoader::LoadBuildSettings()) return false;
  SceneLoader::SetControlOverride("Pc");
  return SceneLoader::LoadSceneNow("Sunvale");
}

/// Fills the map: props on a grid beyond the spawn area, contraptions in rows behind the ramp.
bool Populate() {
  const char* kinds[] = {"Box", "Crate", "Barrel", "Ball", "SmallCrate", "BeachBall", "Wheel", "Chair"};
  for (int i = 0; i < kProps; ++i) {
    const glm::vec3 at{-40.f + 1.6f * (i % 50), 1.2f, 70.f + 1.6f * (i / 50)};
    SceneObject* t = TemplateLibrary::Load(kinds[i % 8]);
    if (!t) return false;
    World::Clone(*t, at, glm::quat(1, 0, 0, 0));
  }
  SceneObject* holder = World::Active().CreateObject("BenchToolGun");
  auto* gun = holder->Add<game::ToolGun>();
  gun->distance = 10;
  gun->back_manager = FindOne<game::BackManager>();
  if (game::Parameter* panel = FindOne<game::Parameter>()) panel->SetThusterValue(60);
  for (int i = 0; i < kContraptions; ++i) {
    BuildContraption(*gun, {-26.f + 6.f * (i % 10), 0.f, 40.f + 6.f * (i / 10)});
    Runtime::Frame(kFrame);
  }
  World::Destroy(holder);
  return true;
}

/// 600 timed frames of the map: bare, or with the sandbox on it (settled, raised 3 m by the
/// hover balls, every thruster firing).
std::vector<double> PlayMap(bool full) {
  std::vector<double> frames;
  if (!LoadMap()) return frames;
  for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);
  game::KeyButton* numbers = FindOne<game::KeyButton>();
  if (full) {
    if (!Populate() || !numbers) return frames;
    numbers->ButtonDown(3);  // the hover number: up 2 m/s for 1.5 s
    for (int i = 0; i < 90; ++i) Runtime::Frame(kFrame);
    numbers->ButtonUp(3);
    for (int i = 0; i < 120; ++i) Runtime::Frame(kFrame);
    numbers->ButtonDown(1);
  } else {
    for (int i = 0; i < 210; ++i) Runtime::Frame(kFrame);
  }
  for (int i = 0; i < kFrames; ++i) {
    Clock::time_point start = Clock::now();
    Runtime::Frame(kFrame);
    frames.push_back(Ms(Clock::now() - start));
  }
  return frames;
}

/// 600 timed frames of the map with 20 player-built cars on it driving on number 1 (after a second
/// to get going); `driven` gets the mean distance their decks went along +z during the frames.
std::vector<double> PlayCars(float& driven) {
  std::vector<double> frames;
  if (!LoadMap()) return frames;
  for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);
  game::KeyButton* numbers = FindOne<game::KeyButton>();
  game::Parameter* panel = FindOne<game::Parameter>();
  if (!numbers || !panel) return frames;
  panel->SetAxleSpeed(400);
  panel->SetAxleTorque(80);
  panel->SetAxleForward(1);
  SceneObject* holder = World::Active().CreateObject("BenchToolGun");
  auto* gun = holder->Add<game::ToolGun>();
  gun->distance = 10;
  gun->back_manager = FindOne<game::BackManager>();
  for (int i = 0; i < kCars; ++i) {
    BuildCar(*gun, {-22.f + 12.f * (i % 5), 0.f, 40.f + 8.f * (i / 5)});
    Runtime::Frame(kFrame);
  }
  World::Destroy(holder);
  for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);
  numbers->ButtonDown(1);
  for (int i = 0; i < 60; ++i) Runtime::Frame(kFrame);
  std::vector<std::pair<Transform*, float>> decks;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (o.name == "Plank" && !o.transform()->parent() && o.transform()->child_count() > 0)
      decks.emplace_back(o.transform(), o.transform()->position().z);
  });
  for (int i = 0; i < kFrames; ++i) {
    Clock::time_point start = Clock::now();
    Runtime::Frame(kFrame);
    frames.push_back(Ms(Clock::now() - start));
  }
  numbers->ButtonUp(1);
  driven = 0;
  for (auto& [deck, z] : decks) driven += deck->position().z - z;
  if (!decks.empty()) driven /= static_cast<float>(decks.size());
  return frames;
}

/// The groups still in the air at the end of a full run (a check that the gadgets held them).
int Airborne() {
  int up = 0;
  for (SceneObject* o : SceneObject::FindAllTagged("WeldObject"))
    if (o->name == "Plate" && !o->transform()->parent() && o->transform()->position().y > 2.f) ++up;
  return up;
}

/// A group of 50 unit parts: the root with the body and 49 tagged parts beneath it, in a block.
SceneObject* Group(const char* name, glm::vec3 at) {
  LifecycleBatch batch;
  SceneObject* root = World::Active().CreateObject(name);
  root->tag = "WeldObject";
  root->layer = Layers::NameToLayer("Object");
  root->transform()->SetPosition(at);
  root->Add<BoxCollider>();
  root->Add<Rigidbody>()->SetMass(50);
  for (int i = 1; i < 50; ++i) {
    SceneObject* part = World::Active().CreateObject("Part", root->transform());
    part->tag = "WeldObject";
    part->layer = root->layer;
    part->transform()->SetLocalPosition({float(i % 5), float(i / 25), float((i / 5) % 5)});
    part->Add<BoxCollider>();
  }
  return root;
}

void WeldAndUndo() {
  if (!LoadMap()) return;
  Physics::SetGravity(glm::vec3(0.f));
  SceneObject* a = Group("A", {-20, 40, 80});
  SceneObject* b = Group("B", {-10, 40, 80});
  auto* gun = World::Active().CreateObject("BenchToolGun")->Add<game::ToolGun>();
  gun->distance = 20;
  gun->back_manager = FindOne<game::BackManager>();
  Runtime::Frame(kFrame);
  internal::PhysicsWorld& physics = internal::PhysicsWorld::Get();
  const glm::vec3 eye{-15, 40, 70};
  std::vector<double> welds, undos;
  for (int i = 0; i < kWeldRepetitions; ++i) {
    Fire(*gun, Mode::Weld, eye, a->transform()->position());  // the first choice
    gun->transform()->SetRotation(LookRotation(b->transform()->position() - eye));
    Clock::time_point t0 = Clock::now();
    gun->GetObject();             // the weld: 50 parts move under B's root, A's body goes
    World::ProcessDestroyed();    // the end of the frame
    physics.Sync();               // B's compound rebuilt with 100 children
    Clock::time_point t1 = Clock::now();
    gun->back_manager->Back();    // A gets its body and its 49 parts back
    physics.Sync();               // both compounds rebuilt
    Clock::time_point t2 = Clock::now();
    welds.push_back(Ms(t1 - t0));
    undos.push_back(Ms(t2 - t1));
    if (a->transform()->parent() || b->transform()->child_count() != 49) {
      std::printf("weld and undo did not come out as expected\n");
      return;
    }
  }
  Spread w = SpreadOf(welds), u = SpreadOf(undos);
  std::printf("weld of 50 onto 50 parts (tool gun action, end of frame, compound rebuild): median %.3f ms, p99 %.3f ms\n",
              w.median, w.p99);
  std::printf("its undo (history step, both compounds rebuilt):                         median %.3f ms, p99 %.3f ms\n",
              u.median, u.p99);
}

}  // namespace

int main() {
  AudioDevice::SetDisabled(true);
  Log::SetMinimumLevel(LogLevel::Warning);
  std::vector<double> full_medians, full_p99s, bare_medians, ratios;
  for (int run = 0; run < kRuns; ++run) {
    Spread bare = SpreadOf(PlayMap(false));
    std::vector<double> frames = PlayMap(true);
    const int airborne = Airborne();
    Spread full = SpreadOf(frames);
    if (frames.empty()) {
      std::printf("the map or its content did not load\n");
      return 1;
    }
    std::printf("run %d: bare map median %.3f ms p99 %.3f ms; full sandbox median %.3f ms p99 %.3f ms "
                "(%d of %d contraptions aloft); full / bare %.2f\n",
                run + 1, bare.median, bare.p99, full.median, full.p99, airborne, kContraptions,
                full.median / bare.median);
    full_medians.push_back(full.median);
    full_p99s.push_back(full.p99);
    bare_medians.push_back(bare.median);
    ratios.push_back(full.median / bare.median);
  }
  std::printf("over %d runs of %d frames: full sandbox median %.3f ms, p99 %.3f ms (medians of the runs); "
              "bare map %.3f ms; ratio %.2f\n",
              kRuns, kFrames, SpreadOf(full_medians).median, SpreadOf(full_p99s).median, SpreadOf(bare_medians).median,
              SpreadOf(ratios).median);
  std::vector<double> car_medians, car_p99s, car_ratios;
  for (int run = 0; run < kRuns; ++run) {
    Spread bare = SpreadOf(PlayMap(false));
    float driven = 0;
    Spread cars = SpreadOf(PlayCars(driven));
    std::printf("run %d: %d player-built cars driving median %.3f ms p99 %.3f ms (decks went %.1f m on average); "
                "cars / bare %.2f\n",
                run + 1, kCars, cars.median, cars.p99, driven, cars.median / bare.median);
    car_medians.push_back(cars.median);
    car_p99s.push_back(cars.p99);
    car_ratios.push_back(cars.median / bare.median);
  }
  std::printf("over %d runs of %d frames: %d cars driving median %.3f ms, p99 %.3f ms; ratio to the bare map %.2f\n",
              kRuns, kFrames, kCars, SpreadOf(car_medians).median, SpreadOf(car_p99s).median, SpreadOf(car_ratios).median);
  WeldAndUndo();
  EngineContext::Current().Reset();
  return 0;
}
