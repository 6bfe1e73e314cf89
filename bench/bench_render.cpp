// Render cost against a bare reference in the same run, at 1280 × 720 in real GL contexts (Mesa's
// llvmpipe on the build machines, through SDL's offscreen driver):
//  - the first map as the game shows it, at the default quality level;
//  - 1000 props of five meshes on a ground, at the default quality level;
// each drawn by the engine and by the reference renderer (bench/support/ReferenceRenderer: one
// light, one shadow map, the same meshes), in interleaved rounds so both see the same machine
// load. Each frame ends with glFinish so the time includes the rasterizer's work; no frame-rate
// cap applies (the backend's pacing is not called). The budget is judged on the CPU time of the
// whole process. Then the map and the props are timed at every quality level (Google Benchmark).
//
//   bench_render [--rounds N] [--frames N] [--only-ratios] [benchmark flags]
//   bench_render --levels [--rounds N]   the map at every quality level against the reference
//   bench_render --profile map|props engine|reference [SECONDS]   one side only, for perf record
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchScenes.h"
#include "bench/support/ReferenceRenderer.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/platform/Backend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

std::unique_ptr<Backend> backend;
SDL_Window* engine_window = nullptr;
SDL_GLContext engine_context = nullptr;

void UseEngineContext() { SDL_GL_MakeCurrent(engine_window, engine_context); }

void DrawEngineFrame() {
  backend->RenderAndPresent();
  glFinish();
}

struct FrameTime {
  /// Wall-clock milliseconds per frame.
  double wall = 0;
  /// Milliseconds of CPU time per frame, every thread of the process (the rasterizer's included):
  /// the work done, which other load on the machine changes much less than the wall time.
  double cpu = 0;
};

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

FrameTime TimeFrames(const std::function<void()>& draw, int frames) {
  const double cpu = CpuMs();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) draw();
  FrameTime t;
  t.wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  t.cpu = (CpuMs() - cpu) / frames;
  return t;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct RatioCase {
  std::string name;
  std::function<bool()> build;
  double budget;
  /// The quality level the engine draws at.
  int level = 4;
};

/// Engine and reference frames of one scene in alternating rounds; prints the medians.
void CompareWithReference(const RatioCase& c, bench::ReferenceRenderer& reference, int rounds, int frames) {
  UseEngineContext();
  GraphicsQuality::Set(c.level);
  if (!c.build()) {
    std::printf("%-28s cannot be built\n", c.name.c_str());
    return;
  }
  reference.MakeCurrent();
  reference.Load(bench::ReferenceScene::FromWorld());
  auto engine_block = [&] {
    UseEngineContext();
    return TimeFrames(DrawEngineFrame, frames);
  };
  auto reference_block = [&] {
    reference.MakeCurrent();
    return TimeFrames([&] {
      reference.DrawFrame();
      glFinish();
    }, frames);
  };
  engine_block();  // first frames compile shader variants
  reference_block();
  std::vector<double> engine_ms, reference_ms, engine_cpu, reference_cpu, ratios, cpu_ratios;
  for (int r = 0; r < rounds; ++r) {
    FrameTime e, f;
    if (r % 2) {
      f = reference_block();
      e = engine_block();
    } else {
      e = engine_block();
      f = reference_block();
    }
    engine_ms.push_back(e.wall);
    reference_ms.push_back(f.wall);
    ratios.push_back(e.wall / f.wall);
    engine_cpu.push_back(e.cpu);
    reference_cpu.push_back(f.cpu);
    cpu_ratios.push_back(e.cpu / f.cpu);
  }
  // What a settled frame draws (the first after loading draws every shadow cascade).
  UseEngineContext();
  DrawEngineFrame();
  const RenderStats stats = Renderer::stats();
  // The budget is on CPU time (every thread of the process): the work a frame costs, which the
  // machine's other load and any frame-rate cap change far less than the wall time.
  const double cpu_ratio = Median(cpu_ratios);
  std::printf("%-28s wall   %7.2f ms  reference %6.2f ms  ratio %5.2f (rounds %4.2f..%4.2f)\n", c.name.c_str(),
              Median(engine_ms), Median(reference_ms), Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  std::printf("%-28s CPU    %7.2f ms  reference %6.2f ms  ratio %5.2f (rounds %4.2f..%4.2f)", "", Median(engine_cpu),
              Median(reference_cpu), cpu_ratio, *std::min_element(cpu_ratios.begin(), cpu_ratios.end()),
              *std::max_element(cpu_ratios.begin(), cpu_ratios.end()));
  if (c.budget > 0) std::printf("  budget %.2f  %s", c.budget, cpu_ratio <= c.budget ? "within" : "OVER");
  std::printf("\n%-28s %d draw calls, %d instances, %ld triangles; shadow casters %d near, %d far, cascades drawn "
              "%d; %d contact discs; %s%s\n", "", stats.drawCalls, stats.instances, stats.triangles,
              stats.cascadeInstances[0], stats.cascadeInstances[1], stats.shadowPasses, stats.contactDiscs,
              stats.edgeFilter ? "edge filter " : "", stats.bloom ? "bloom" : "");
  UseEngineContext();
  World::Shutdown();
}

/// Draws one scene with one renderer for `seconds` (default 10), for a profiler to watch.
int Profile(const std::string& scene, const std::string& side, double seconds, bench::ReferenceRenderer& reference) {
  UseEngineContext();
  GraphicsQuality::Set(4);
  if (scene == "map") {
    if (!bench::LoadMap(30)) return 1;
  } else {
    bench::BuildPropField(1000);
  }
  std::function<void()> draw = DrawEngineFrame;
  if (side == "reference") {
    reference.MakeCurrent();
    reference.Load(bench::ReferenceScene::FromWorld());
    draw = [&] {
      reference.DrawFrame();
      glFinish();
    };
  }
  draw();
  int frames = 0;
  const double cpu = CpuMs();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
    draw();
    ++frames;
  }
  std::printf("%s, %s: %d frames in %.1f s, %.2f ms CPU a frame\n", scene.c_str(), side.c_str(), frames, seconds,
              (CpuMs() - cpu) / std::max(frames, 1));
  UseEngineContext();
  World::Shutdown();
  return 0;
}

void BM_Render1000Props(benchmark::State& state) {
  if (!backend) {
    state.SkipWithError("no GL context");
    return;
  }
  UseEngineContext();
  GraphicsQuality::Set(int(state.range(0)));
  bench::BuildPropField(1000);
  for (auto _ : state) DrawEngineFrame();
  const RenderStats& s = Renderer::stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["triangles"] = double(s.triangles);
  state.SetLabel(GraphicsQuality::current().name);
  World::Shutdown();
}
BENCHMARK(BM_Render1000Props)->Arg(0)->Arg(2)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 9, frames = 12;
  bool only_ratios = false, levels = false;
  std::vector<std::string> profile;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--only-ratios")) only_ratios = true;
    else if (!std::strcmp(argv[i], "--levels")) levels = only_ratios = true;
    else if (!std::strcmp(argv[i], "--profile") && i + 2 < argc) {
      profile = {argv[i + 1], argv[i + 2]};
      i += 2;
      if (i + 1 < argc && std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))) profile.push_back(argv[++i]);
    }
    else rest.push_back(argv[i]);
  }
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  backend = CreateDesktopBackend();
  BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.title = "render benchmark";
  if (!backend->Open(options)) {
    std::fprintf(stderr, "bench_render: no GL context\n");
    return 1;
  }
  engine_window = SDL_GL_GetCurrentWindow();
  engine_context = SDL_GL_GetCurrentContext();
  int code = 0;
  {
    bench::ReferenceRenderer reference;
    if (!reference.Open(1280, 720)) return 1;
    if (!profile.empty()) {
      code = Profile(profile[0], profile[1], profile.size() > 2 ? std::atof(profile[2].c_str()) : 10.0, reference);
    } else {
      std::printf("Engine against the reference renderer, 1280 x 720, %d rounds of %d frames (medians)\n", rounds,
                  frames);
      std::vector<RatioCase> cases = {
          {"map (Sunvale, default)", [] { return bench::LoadMap(30); }, 1.3},
          {"1000 props (default)", [] {
             bench::BuildPropField(1000);
             return true;
           }, 1.3},
      };
      if (levels) {
        // The quality table: the map at every level against the same reference.
        cases.clear();
        for (int l = 0; l < GraphicsQuality::count(); ++l)
          cases.push_back({"map, " + GraphicsQuality::level(l).name, [] { return bench::LoadMap(30); }, 0.0, l});
      }
      for (const RatioCase& c : cases) CompareWithReference(c, reference, rounds, frames);
    }
    std::fflush(stdout);
  }
  UseEngineContext();
  if (profile.empty() && !only_ratios) {
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
  }
  World::Shutdown();
  backend.reset();
  return code;
}
