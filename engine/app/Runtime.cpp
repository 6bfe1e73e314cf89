#include "engine/app/Runtime.h"

#include "engine/app/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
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
/// What the renderer's contact shade stands on: the solid collider below a point.
bool GroundBelow(const glm::vec3& from, float reach, glm::vec3& point, glm::vec3& normal) {
  RaycastHit hit;
  if (!Physics::Raycast(from, glm::vec3(0.f, -1.f, 0.f), hit, reach, Physics::kDefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore))
    return false;
  point = hit.point;
  normal = hit.normal;
  return true;
}
}  // namespace

void Runtime::Frame(float real_seconds, FrameHost* host) {
  static const bool probe_set = (Renderer::SetGroundProbe(GroundBelow), true);
  (void)probe_set;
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
