#include "engine/app/Runtime.h"

#include "engine/app/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
std::function<void()> render_hook;
std::function<void()> event_hook;
double accumulator = 0;
constexpr int kMaxStepsPerFrame = 17;  // 1/3 s of 0.02 s steps, the frame-time cap
}  // namespace

void Runtime::Frame(float real_seconds) {
  Time::BeginFrame(real_seconds);
  if (event_hook) event_hook();
  Input::BeginFrame(Time::UnscaledDeltaTime());
  for (EngineSystem* s : World::Systems()) s->BeginFrame();

  World::RunStarts();

  accumulator += Time::DeltaTime();
  int steps = 0;
  const float step = Time::FixedDeltaTime();
  while (accumulator >= step && steps < kMaxStepsPerFrame) {
    Time::SetInFixedStep(true);
    World::RunFixedUpdate();
    for (EngineSystem* s : World::Systems()) s->FixedStep(step);
    Time::SetInFixedStep(false);
    accumulator -= step;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame && accumulator >= step) accumulator = 0;
  for (EngineSystem* s : World::Systems()) s->AfterFixedSteps();

  World::RunUpdate();
  World::RunCoroutines();
  World::RunLateUpdate();
  for (EngineSystem* s : World::Systems()) s->LateFrame();

  World::ProcessDestroyed();
  SceneManager::ApplyPendingLoad();

  if (render_hook) render_hook();
}

void Runtime::SetRenderer(std::function<void()> render) { render_hook = std::move(render); }
void Runtime::SetEventSource(std::function<void()> poll) { event_hook = std::move(poll); }
float Runtime::FixedAccumulator() { return static_cast<float>(accumulator); }

void Runtime::Reset() {
  accumulator = 0;
  render_hook = nullptr;
  event_hook = nullptr;
}

}  // namespace engine
