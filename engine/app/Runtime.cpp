#include "engine/app/Runtime.h"

#include "engine/app/SceneManager.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
/// Systems made during a phase (a first rigid body) join from the next phase on.
template <class Fn>
void EachSystem(Fn&& fn) {
  const std::vector<EngineSystem*> systems = World::Systems();  // a handful of pointers
  for (EngineSystem* s : systems) fn(*s);
}
}  // namespace

void Runtime::Frame(float real_seconds, FrameHost* host) {
  Time::BeginFrame(real_seconds);
  if (host) host->FeedEvents();
  Input::BeginFrame(Time::UnscaledDeltaTime());
  EachSystem([](EngineSystem& s) { s.BeginFrame(); });

  World::RunStarts();

  while (Time::BeginFixedStep()) {
    World::RunFixedUpdate();
    const float step = Time::FixedDeltaTime();
    EachSystem([step](EngineSystem& s) { s.FixedStep(step); });
    Time::EndFixedStep();
  }
  EachSystem([](EngineSystem& s) { s.AfterFixedSteps(); });

  World::RunUpdate();
  World::RunCoroutines();
  World::RunLateUpdate();
  EachSystem([](EngineSystem& s) { s.LateFrame(); });

  World::ProcessDestroyed();
  SceneManager::ApplyPendingLoad();

  if (host) host->Render();
}

}  // namespace engine
