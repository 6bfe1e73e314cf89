#pragma once
// The desktop window backend: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 when
// core is unavailable or SANDBOX_GLES=1), feeding SDL's events to Input and Screen, drawing with
// the Renderer and pacing frames to Host::FrameRateLimit() (vsync when it is -1).
#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/platform/Backend.h"
#include "engine/platform/FingerIds.h"

namespace engine {

class DesktopBackend final : public Backend {
 public:
  DesktopBackend() = default;
  ~DesktopBackend() override;

  bool Open(const BackendOptions& options) override;
  bool PumpEvents() override;
  void RenderAndPresent() override;
  bool Screenshot(const std::string& path) override;
  double Now() override;
  void PaceFrame(double frame_start) override;

 private:
  bool CreateContext();
  void HandleEvent(const SDL_Event& e, bool& open);
  void SyncCursor();
  void SyncTextInput();
  void SyncSwapInterval();
  void UpdateSize();
  glm::vec2 ToPixels(int x, int y) const;
  static void SetFullscreen(bool on);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
  bool offscreen_ = false;
  int applied_target_ = -2;
  bool cursor_locked_ = false;
  bool cursor_visible_ = true;
  int window_w_ = 1, window_h_ = 1;
  int pixel_w_ = 1, pixel_h_ = 1;
  FingerIds fingers_;
};

}  // namespace engine
