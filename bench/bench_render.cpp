// Render cost of 1000 props of 5 meshes at 1280 × 720 in a real GL context (Mesa's llvmpipe on
// the build machines, through SDL's offscreen driver): time per frame, with draw calls, instances
// and triangles as counters. The frame is read back each iteration so the timing includes the
// GPU work rather than only its submission.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/host/QualitySettings.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

std::unique_ptr<Backend> backend;

void BuildScene() {
  EngineContext::Current().Reset();
  GameObject* cam = World::Active().CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->farClipPlane = 500.f;
  cam->transform()->SetPosition({0, 12, -30});
  cam->transform()->SetEulerAngles({22, 0, 0});
  World::Active().CreateObject("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
  GameObject* ground = World::Active().CreateObject("Ground");
  ground->AddComponent<MeshFilter>()->SetMeshName("plane");
  ground->AddComponent<MeshRenderer>()->material.texture = "grid";
  ground->transform()->SetLocalScale({10, 1, 10});
  const char* meshes[] = {"cube", "sphere", "capsule", "cylinder", "cone"};
  const glm::vec4 colours[] = {{0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.5f, 0.9f, 1}, {1, 0.8f, 0.2f, 1},
                               {0.3f, 0.75f, 0.4f, 1}, {1, 0.55f, 0.2f, 1}};
  for (int i = 0; i < 1000; ++i) {
    GameObject* o = World::Active().CreateObject("Prop");
    o->AddComponent<MeshFilter>()->SetMeshName(meshes[i % 5]);
    o->AddComponent<MeshRenderer>()->material.color = colours[(i / 5) % 5];
    o->transform()->SetPosition({float(i % 40) * 1.5f - 30.f, 1.f, float(i / 40) * 1.5f - 10.f});
    o->transform()->SetEulerAngles({0, float(i * 37 % 360), 0});
  }
}

void BM_Render1000Props(benchmark::State& state) {
  if (!backend) {
    state.SkipWithError("no GL context");
    return;
  }
  QualitySettings::SetQualityLevel(int(state.range(0)));
  BuildScene();
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  for (auto _ : state) {
    backend->RenderAndPresent();
    Renderer::ReadFrame(px, w, h);
    benchmark::DoNotOptimize(px.data());
  }
  const RenderStats& s = Renderer::stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = double(s.triangles);
  state.SetLabel(QualitySettings::current().name);
  EngineContext::Current().Reset();
}
BENCHMARK(BM_Render1000Props)->Arg(0)->Arg(2)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  backend = CreateDesktopBackend();
  BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.title = "render benchmark";
  if (!backend->Open(options)) backend.reset();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  EngineContext::Current().Reset();
  backend.reset();
  return 0;
}
