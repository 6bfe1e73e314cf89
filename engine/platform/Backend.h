#pragma once
// A window-and-input backend for the runner: the desktop one (SDL2) or the browser one (html5).
#include <memory>
#include <string>

namespace engine {

struct BackendOptions {
  int width = 1280;
  int height = 720;
  std::string title = "Sandbox";
};

class Backend {
 public:
  virtual ~Backend() = default;
  /// Opens the window and the GL context; false (with a log line) when that is impossible.
  virtual bool Open(const BackendOptions& options) = 0;
  /// Feeds pending window and input events to Input and Screen; false once the window is closed.
  virtual bool PumpEvents() = 0;
  /// Draws the frame (the active scene's cameras and interface) and shows it.
  virtual void RenderAndPresent() = 0;
  /// Writes the last drawn frame as a PNG; false with a log line on failure.
  virtual bool Screenshot(const std::string& path) = 0;
  /// Seconds since an arbitrary start, for frame timing.
  virtual double Now() = 0;
  /// Waits (without blocking the browser) until the next frame is due under the target frame rate.
  virtual void PaceFrame(double frame_start) = 0;
};

/// The backend the program was built with: the desktop one, or the browser's page canvas.
std::unique_ptr<Backend> CreateWindowBackend();
/// The desktop backend: an SDL2 window with an OpenGL 3.3 core context.
std::unique_ptr<Backend> CreateDesktopBackend();

}  // namespace engine
