/*
 * Stores the screen's size, refresh rate and fullscreen flag in the current EngineContext, for the
 * backend to set and the game to read. Only SetFullscreen calls out, through the handler if one is
 * set.
 */
#include "engine/host/Screen.h"

#include "engine/core/EngineContext.h"

namespace engine {
namespace {

struct ScreenState : ContextModule {
  int width = 1280;
  int height = 720;
  int refresh_rate = 60;
  bool fullscreen = false;
  void (*fullscreen_handler)(bool) = nullptr;
};

ScreenState& S() { return EngineContext::Current().Get<ScreenState>(); }

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
int Screen::refresh_rate() { return S().refresh_rate; }
bool Screen::fullscreen() { return S().fullscreen; }

void Screen::SetFullscreen(bool on) {
  // Stored first, so a handler that reads fullscreen() sees the new value.
  S().fullscreen = on;
  if (S().fullscreen_handler) S().fullscreen_handler(on);
}

void Screen::SetSize(int width, int height) {
  S().width = width;
  S().height = height;
}
void Screen::SetRefreshRate(int hz) { S().refresh_rate = hz > 0 ? hz : 60; }
void Screen::SetFullscreenHandler(void (*handler)(bool on)) { S().fullscreen_handler = handler; }

}  // namespace engine
