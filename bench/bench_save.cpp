// Saving the 5000 objects of bench/support/SaveBenchScene (weld groups with gadgets, ragdolls,
// dynamite, props) through SaveAndLoad.Save: collecting the objects, the document through
// pugixml with the game's number text, the text written to a temporary file and renamed over the
// last save, without the flush to the disk; then the flush alone (the file's data and the folder's
// entry, wall time: it waits for the disk). The reference builds the same elements with pugixml
// from value texts prepared in advance, prints them the same way (one top-level element at a time)
// and writes the file the same way: the part of the save that is XML and file work, without
// reading the scene or making number text. Where a GL context can be made (SDL's offscreen driver),
// the save's picture too: the player's camera over the scene drawn alone into 256 x 144 and read
// back (BM_Picture), and a whole save with it (BM_SaveWithPicture), both wall time (the rasterizer
// may be a CPU one); the camera is on for those two only, so the other figures stay comparable
// with earlier builds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bench/MedianReporter.h"
#include "bench/support/SaveBenchScene.h"
#include "engine/host/DurableFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/persistence/SavePicture.h"
#include "game/persistence/internal/SceneWriter.h"

namespace {

using engine::DurableFile;

game::SaveAndLoad* save = nullptr;
/// The player's camera for the picture's benchmarks; null without a GL context.
engine::Camera* camera = nullptr;

/// One element of the saved file: its depth, name and attributes with their texts.
struct Element {
  int depth;
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
};
std::vector<Element> elements;

void BM_SaveWithoutFlush(benchmark::State& state) {
  save->write_options.flush = false;
  for (auto _ : state) {
    const game::SaveResult result = save->Save("bench");
    if (!result.ok()) state.SkipWithError(result.notice.c_str());
  }
}
BENCHMARK(BM_SaveWithoutFlush)->Unit(benchmark::kMillisecond);

// The picture alone, and a save with it, while the camera looks over the scene.
void BM_Picture(benchmark::State& state) {
  camera->SetEnabled(true);
  for (auto _ : state)
    if (!game::SavePicture::Take("Assets/SavePc/picture.png")) state.SkipWithError("no picture was taken");
  camera->SetEnabled(false);
}

void BM_SaveWithPicture(benchmark::State& state) {
  save->write_options.flush = false;
  camera->SetEnabled(true);
  for (auto _ : state) {
    const game::SaveResult result = save->Save("bench");
    if (!result.ok()) state.SkipWithError(result.notice.c_str());
  }
  camera->SetEnabled(false);
}

// The save's parts: finding the objects, and the document's text from them.
void BM_Collect(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::SaveAndLoad::CollectObjects());
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMillisecond);

void BM_Text(benchmark::State& state) {
  const std::vector<engine::Transform*> objects = game::SaveAndLoad::CollectObjects();
  std::string text, error;
  for (auto _ : state) game::internal::SceneWriter::Write("Sunvale", objects, text, error);
}
BENCHMARK(BM_Text)->Unit(benchmark::kMillisecond);

void BM_Flush(benchmark::State& state) {
  const std::string path = "Assets/SavePc/flush.xml";
  std::ifstream saved("Assets/SavePc/bench.xml", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    DurableFile::Write(path, text, false, error);
    state.ResumeTiming();
    if (!DurableFile::Flush(path, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Reference(benchmark::State& state) {
  DurableFile::ReplaceOptions no_flush;
  no_flush.flush = false;
  struct Out : pugi::xml_writer {
    std::string* text;
    void write(const void* data, size_t size) override { text->append(static_cast<const char*>(data), size); }
  } out;
  std::string text, error;
  out.text = &text;
  const unsigned flags = pugi::format_indent | pugi::format_no_declaration;
  for (auto _ : state) {
    // As the writer does: one top-level element at a time under the document element, printed and removed.
    pugi::xml_document document;
    pugi::xml_node map = document.append_child("Sunvale");
    text.clear();
    text.append("<Sunvale>\n");
    std::vector<pugi::xml_node> open{map};
    for (const Element& e : elements) {
      if (e.depth == 0) continue;
      if (e.depth == 1 && map.first_child()) {
        map.first_child().print(out, "  ", flags, pugi::encoding_utf8, 1);
        map.remove_child(map.first_child());
      }
      open.resize(size_t(e.depth));
      pugi::xml_node node = open.back().append_child(e.name.c_str());
      for (const auto& [name, value] : e.attributes) node.append_attribute(name.c_str()).set_value(value.c_str());
      open.push_back(node);
    }
    if (map.first_child()) map.first_child().print(out, "  ", flags, pugi::encoding_utf8, 1);
    text.append("</Sunvale>\n");
    if (!DurableFile::Replace("Assets/SavePc/reference.xml", text, error, no_flush)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_Reference)->Unit(benchmark::kMillisecond);

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ReadElements(const pugi::xml_node& node, int depth) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    Element e{depth, child.name(), {}};
    for (pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute()) e.attributes.emplace_back(a.name(), a.value());
    elements.push_back(std::move(e));
    ReadElements(child, depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path scratch = bench::StartSaveBench("bench_save");
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<engine::Backend> backend = engine::CreateDesktopBackend();
  engine::BackendOptions window;
  window.width = 1280;
  window.height = 720;
  window.title = "save benchmark";
  const bool drawn = backend->Open(window);
  save = bench::SaveTheScene(0.02f);
  if (!save) {
    bench::EndSaveBench(scratch);
    return 1;
  }
  if (drawn) {
    // Where a player stands looking over the field of weld groups and props.
    engine::SceneObject* eye = engine::World::Active().CreateObject("Camera");
    eye->transform()->SetPosition({0, 12, -30});
    eye->transform()->SetEulerAngles({20, 0, 0});
    camera = eye->Add<engine::Camera>();
    camera->SetEnabled(false);
    benchmark::RegisterBenchmark("BM_Picture", BM_Picture)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_SaveWithPicture", BM_SaveWithPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
  } else {
    std::printf("no GL context: the picture is not measured\n");
  }
  pugi::xml_document saved;
  saved.load_file("Assets/SavePc/bench.xml");
  ReadElements(saved, 0);
  std::printf("%zu elements, %d objects recorded, %d free-standing\n", elements.size() - 1, bench::kSaveSceneObjects,
              bench::kSaveSceneRoots);

  bench::MedianReporter reporter;
  bench::RunAll(argc, argv, 9, reporter);
  const double saving = reporter.Median("BM_SaveWithoutFlush");
  const double reference = reporter.Median("BM_Reference");
  const double flush = reporter.MedianReal("BM_Flush");
  if (saving > 0 && reference > 0)
    std::printf("median: save without the flush %.2f ms CPU (budget 15 ms), flush %.2f ms wall; "
                "reference (XML and file work alone) %.2f ms; save / reference = %.2f\n",
                saving, flush, reference, saving / reference);
  if (const double picture = reporter.MedianReal("BM_Picture"); picture > 0)
    std::printf("median: picture %.2f ms wall, save with the picture %.2f ms wall\n", picture,
                reporter.MedianReal("BM_SaveWithPicture"));
  if (reference > 0 && ReadFile("Assets/SavePc/reference.xml") != ReadFile("Assets/SavePc/bench.xml"))
    std::printf("note: the reference's file differs from the save's\n");
  bench::EndSaveBench(scratch);
  engine::World::Shutdown();
  backend.reset();
  return 0;
}
