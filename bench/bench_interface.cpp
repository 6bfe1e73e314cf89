// Plays the first map (content/scenes/Sunvale.json) headless and measures, per frame, the whole
// frame and the interface system's part of it (layout, the pointer pass and the quads for drawing),
// under the map's own keyboard scheme, under the touch scheme, and under the touch scheme with one
// finger working the stick and another the look pad every frame.
//
// Every engine system is wrapped in a timing proxy, so the figures come from the real frame
// function with nothing left out; the interface system is the one whose class is "UiSystem".
#include <benchmark/benchmark.h>
#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;

std::string ClassName(const engine::EngineSystem& s) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(s).name();
  std::free(name);
  return out;
}

/// Forwards every call to one engine system and adds up the time it took.
class TimedSystem final : public engine::EngineSystem {
 public:
  explicit TimedSystem(engine::EngineSystem* inner) : inner_(inner), order_(inner->Order()) {}
  int Order() const override { return order_; }
  void BeginFrame() override { Time([&] { inner_->BeginFrame(); }); }
  void PhysicsStep(float seconds) override {
    Time([&] { inner_->PhysicsStep(seconds); });
  }
  void AfterPhysicsSteps() override { Time([&] { inner_->AfterPhysicsSteps(); }); }
  void LateFrame() override { Time([&] { inner_->LateFrame(); }); }
  void SceneUnloading(engine::Scene& scene) override { inner_->SceneUnloading(scene); }
  void SceneLoaded(engine::Scene& scene) override { inner_->SceneLoaded(scene); }
  void HierarchyChanged(engine::SceneObject& object) override { inner_->HierarchyChanged(object); }

  engine::EngineSystem* inner() const { return inner_; }
  Clock::duration spent{0};

 private:
  template <class Fn>
  void Time(Fn&& fn) {
    Clock::time_point start = Clock::now();
    fn();
    spent += Clock::now() - start;
  }
  engine::EngineSystem* inner_;
  int order_;
};

/// Puts a timing proxy in place of every registered system, and the systems back at the end.
class TimedSystems {
 public:
  TimedSystems() {
    std::vector<engine::EngineSystem*> systems = engine::World::Systems();
    for (engine::EngineSystem* s : systems) {
      auto timed = std::make_unique<TimedSystem>(s);
      if (ClassName(*s).find("UiSystem") != std::string::npos) ui_ = timed.get();
      engine::World::SwapSystem(s, timed.get());
      proxies_.push_back(std::move(timed));
    }
  }
  ~TimedSystems() {
    for (auto& p : proxies_) {
      engine::World::SwapSystem(p.get(), p->inner());
    }
  }
  TimedSystem* ui() const { return ui_; }

 private:
  std::vector<std::unique_ptr<TimedSystem>> proxies_;
  TimedSystem* ui_ = nullptr;
};

constexpr glm::vec2 kStickFinger{300, 180}, kPadFinger{900, 400};

/// Both fingers move a little every frame, to and fro, so every frame has drag events.
void MoveFingers(long frame) {
  const float side = frame % 2 ? 1.f : -1.f;
  engine::Input::FeedTouch(1, engine::TouchPhase::Moved, kStickFinger + glm::vec2(20.f * side, 0.f));
  engine::Input::FeedTouch(2, engine::TouchPhase::Moved, kPadFinger + glm::vec2(10.f * side, 0.f));
}

void PlayMap(benchmark::State& state, const char* control, bool fingers) {
  engine::AudioDevice::SetDisabled(true);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::EngineContext::Current().Reset();
  engine::Screen::SetSize(1280, 720);
  if (!engine::ContentLoader::LoadBuildSettings()) {
    state.SkipWithError("content/build.json cannot be read");
    return;
  }
  engine::SceneLoader::SetControlOverride(control);
  TimedSystems timed;
  if (!timed.ui()) {
    state.SkipWithError("no interface system is registered");
    return;
  }
  if (!engine::SceneLoader::LoadSceneNow("Sunvale")) {
    state.SkipWithError("the map does not load");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) engine::Runtime::Frame(kFrame);
  long frame = 0;
  if (fingers) {
    engine::Input::FeedTouch(1, engine::TouchPhase::Began, kStickFinger);
    engine::Input::FeedTouch(2, engine::TouchPhase::Began, kPadFinger);
    engine::Runtime::Frame(kFrame);
  }

  timed.ui()->spent = Clock::duration(0);
  Clock::duration whole(0);
  for (auto _ : state) {
    if (fingers) MoveFingers(frame++);
    Clock::time_point start = Clock::now();
    engine::Runtime::Frame(kFrame);
    whole += Clock::now() - start;
  }
  const double frames = double(state.iterations());
  const double ui_us = std::chrono::duration<double, std::micro>(timed.ui()->spent).count() / frames;
  const double frame_us = std::chrono::duration<double, std::micro>(whole).count() / frames;
  state.counters["interface_us"] = ui_us;
  state.counters["frame_us"] = frame_us;
  state.counters["interface_share"] = frame_us > 0 ? ui_us / frame_us : 0.0;

  engine::EngineContext::Current().Reset();
}

void BM_SunvaleFrameKeyboard(benchmark::State& state) { PlayMap(state, "Pc", false); }
void BM_SunvaleFrameTouch(benchmark::State& state) { PlayMap(state, "Mobile", false); }
void BM_SunvaleFrameTwoFingers(benchmark::State& state) { PlayMap(state, "Mobile", true); }

BENCHMARK(BM_SunvaleFrameKeyboard)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_SunvaleFrameTouch)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_SunvaleFrameTwoFingers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
