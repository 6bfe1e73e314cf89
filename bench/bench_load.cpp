// Loading the 5000-object save of bench_save (bench/support/SaveBenchScene) into a fresh map:
// SaveAndLoad.Load parses the file with pugixml and rebuilds every object from its template
// (welded parts without their bodies, under their groups' roots), then the first frame runs: the
// gadgets set themselves up and the first physics step takes in every body, each weld group as one
// compound. The reference builds the same scene by hand through the same engine calls (templates
// copied, parts welded) and runs the same frame: what remains is the save file's own work. Also
// shown: the load alone, the file's parse alone, and a later frame of the loaded scene (what any
// frame of it costs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <pugixml.hpp>

#include "bench/MedianReporter.h"
#include "bench/support/SaveBenchScene.h"
#include "engine/app/Runtime.h"
#include "game/persistence/SaveAndLoad.h"

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

void BM_LoadAndFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    game::SaveAndLoad* save = bench::OpenEmptyMap();
    state.ResumeTiming();
    if (save->Load("bench.xml") != bench::kSaveSceneRoots) state.SkipWithError("the save did not load whole");
    engine::Runtime::Frame(kStep);
  }
}
BENCHMARK(BM_LoadAndFirstFrame)->Unit(benchmark::kMillisecond);

void BM_LoadAlone(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    game::SaveAndLoad* save = bench::OpenEmptyMap();
    state.ResumeTiming();
    save->Load("bench.xml");
  }
}
BENCHMARK(BM_LoadAlone)->Unit(benchmark::kMillisecond);

// The file's parse alone, as Load does it (pugixml from the file).
void BM_ParseAlone(benchmark::State& state) {
  for (auto _ : state) {
    pugi::xml_document document;
    if (!document.load_file("Assets/SavePc/bench.xml")) state.SkipWithError("the save does not parse");
    benchmark::DoNotOptimize(document.document_element());
  }
}
BENCHMARK(BM_ParseAlone)->Unit(benchmark::kMillisecond);

void BM_ReferenceByHand(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench::OpenEmptyMap();
    state.ResumeTiming();
    bench::BuildSaveScene();
    engine::Runtime::Frame(kStep);
  }
}
BENCHMARK(BM_ReferenceByHand)->Unit(benchmark::kMillisecond);

void BM_LaterFrame(benchmark::State& state) {
  bench::OpenEmptyMap()->Load("bench.xml");
  for (int i = 0; i < 5; ++i) engine::Runtime::Frame(kStep);
  for (auto _ : state) engine::Runtime::Frame(kStep);
}
BENCHMARK(BM_LaterFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path scratch = bench::StartSaveBench("bench_load");
  if (!bench::SaveTheScene(kStep)) {
    bench::EndSaveBench(scratch);
    return 1;
  }
  bench::MedianReporter reporter;
  bench::RunAll(argc, argv, 9, reporter);
  const double load = reporter.Median("BM_LoadAndFirstFrame");
  const double alone = reporter.Median("BM_LoadAlone");
  const double reference = reporter.Median("BM_ReferenceByHand");
  const double later = reporter.Median("BM_LaterFrame");
  const double parse = reporter.Median("BM_ParseAlone");
  if (load > 0 && reference > 0)
    std::printf("median: load with the first frame %.2f ms CPU (budget 40 ms), load alone %.2f ms (its parse %.2f ms); "
                "the same scene built by hand with the same frame %.2f ms; load / by hand = %.2f; a later frame %.2f ms\n",
                load, alone, parse, reference, load / reference, later);
  bench::EndSaveBench(scratch);
  return 0;
}
