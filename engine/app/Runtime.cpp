#include "engine/app/Runtime.h"

#include "engine/app/SceneLoader.h"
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
  Input::BeginFrame(Time::unscaled_frame());
  EachSystem([](EngineSystem& s) { s.BeginFrame(); });

  World::RunOnStart();

  while (Time::BeginPhysicsStep()) {
    World::RunOnPhysicsStep();
    const float step = Time::step();
    EachSystem([step](EngineSystem& s) { s.PhysicsStep(step); });
    Time::EndPhysicsStep();
  }
  EachSystem([](EngineSystem& s) { s.AfterPhysicsSteps(); });

  World::RunOnFrame();
  World::RunRoutines();
  World::RunOnLateFrame();
  EachSystem([](EngineSystem& s) { s.LateFrame(); });

  World::ProcessDestroyed();
  SceneLoader::ApplyPendingLoad();

  if (host) host->Render();
}

}  // namespace engine
