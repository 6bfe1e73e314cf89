// A frame of the first map (Sunvale) at 1280 × 720 in a real GL context (Mesa's llvmpipe through
// SDL's offscreen driver here): the whole frame, simulation and drawing, drawn once and finished
// with glFinish (nothing read back, as in the browser), so the time includes the rasterizer's work
// and no frame-rate cap. bench/web_map.mjs runs it next to the browser build's frame
// on SwiftShader, interleaved, for the ratio in bench/RESULTS.md.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "engine/app/ContentLoader.h"
#include "engine/app/Runtime.h"
#include "engine/app/SceneLoader.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineContext.h"
#include "engine/host/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

std::unique_ptr<Backend> backend;

class DrawHost final : public FrameHost {
 public:
  void Render() override { backend->RenderAndPresent(); }
};

bool LoadMap() {
  Screen::SetSize(1280, 720);
  return ContentLoader::LoadBuildSettings() && SceneLoader::LoadSceneNow("Sunvale");
}

void BM_MapFrame(benchmark::State& state) {
  if (!backend) {
    state.SkipWithError("no GL context or no map");
    return;
  }
  DrawHost host;
  for (auto _ : state) {
    Runtime::Frame(1.f / 60, &host);
    glFinish();
  }
  state.counters["draw_calls"] = Renderer::stats().drawCalls;
}
// One pass of a fixed count: the map keeps playing from frame to frame, as it does in the game.
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  AudioDevice::SetDisabled(true);
  backend = CreateDesktopBackend();
  BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.title = "map benchmark";
  if (!backend->Open(options) || !LoadMap()) backend.reset();
  DrawHost warm_up;
  for (int i = 0; backend && i < 30; ++i) Runtime::Frame(1.f / 60, &warm_up);  // the player lands, caches fill
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  EngineContext::Current().Reset();
  backend.reset();
  return 0;
}
