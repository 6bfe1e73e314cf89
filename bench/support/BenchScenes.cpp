/*
 * Fills the active world with one of two scenes to be drawn and timed: the Sunvale map, or a
 * generated field of props with its own camera, light and ground. Both start by shutting the world
 * down, and leave the new scene in place for the caller to shut down.
 */
#include "bench/support/BenchScenes.h"

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"

namespace bench {

using namespace engine;

bool LoadMap(int settle_frames) {
  World::Shutdown();
  AudioDevice::SetDisabled(true);
  // The scene is tried only once the build settings have loaded; on failure the earlier world is
  // already gone.
  if (!ContentLoader::LoadBuildSettings() || !SceneLoader::LoadSceneNow("Sunvale")) return false;
  // Fixed 1/60 s steps, so 30 settle frames advance half a second of game time however long they
  // take; 0 runs none.
  for (int i = 0; i < settle_frames; ++i) Runtime::Frame(1.f / 60.f);
  return true;
}

void BuildPropField(int count) {
  World::Shutdown();
  SceneObject* cam = World::Active().CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->Add<Camera>()->farClipPlane = 500.f;
  cam->transform()->SetPosition({0, 12, -30});
  cam->transform()->SetEulerAngles({22, 0, 0});
  World::Active().CreateObject("Sun")->Add<Light>()->transform()->SetEulerAngles({50, -30, 0});
  SceneObject* ground = World::Active().CreateObject("Ground");
  Model* ground_renderer = ground->Add<Model>();
  ground_renderer->SetMeshName("plane");
  ground_renderer->material.texture = "grid";
  ground_renderer->castShadows = false;  // a flat receiver shadows nothing
  ground->transform()->SetLocalScale({10, 1, 10});
  const char* meshes[] = {"cube", "sphere", "capsule", "cylinder", "cone"};
  const glm::vec4 colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {1, 0.8f, 0.2f, 1},
                               {0.3f, 0.75f, 0.4f, 1}, {1, 0.55f, 0.2f, 1}};
  for (int i = 0; i < count; ++i) {
    SceneObject* o = World::Active().CreateObject("Prop");
    o->Add<Model>()->SetMeshName(meshes[i % 5]);
    // Colour changes every five props, so the 25 mesh and colour pairs all occur before any
    // repeats.
    o->Get<Model>()->material.color = colours[(i / 5) % 5];
    // Rows of 40, 1.5 apart: prop 47 lands at x -19.5, z -8.5.
    o->transform()->SetPosition({float(i % 40) * 1.5f - 30.f, 1.f, float(i / 40) * 1.5f - 10.f});
    o->transform()->SetEulerAngles({0, float(i * 37 % 360), 0});
  }
}

}  // namespace bench
