// The bare reference program on its own: opens its window, loads the first map's boxes and draws
// them with one light and one shadow map; `--screenshot FILE` writes the last frame. `reference_render --frames 1` is the start-up reference
// for the game's `sandbox --scene Sunvale --frames 1` (see bench/startup.sh).
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/BenchScenes.h"
#include "bench/support/ReferenceRenderer.h"
#include "engine/host/Screen.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
  long frames = 1;
  std::string screenshot;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::max(1L, std::strtol(argv[i + 1], nullptr, 10));
    else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: reference_render [--frames N] [--screenshot FILE]\n");
      return 2;
    }
  }
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  bench::ReferenceRenderer reference;
  if (!reference.Open(1280, 720)) return 1;
  engine::Screen::SetSize(1280, 720);
  if (!bench::LoadMap(0)) return 1;
  reference.Load(bench::ReferenceScene::FromWorld());
  for (long f = 0; f < frames; ++f) {
    reference.DrawFrame();
    glFinish();
  }
  if (!screenshot.empty()) {
    std::vector<uint8_t> raw(1280 * 720 * 4), rgba(raw.size());
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    for (int y = 0; y < 720; ++y) std::copy_n(&raw[size_t(719 - y) * 1280 * 4], 1280 * 4, &rgba[size_t(y) * 1280 * 4]);
    engine::WritePng(screenshot, 1280, 720, rgba);
  }
  engine::World::Shutdown();
  return 0;
}
