#pragma once
// The screen (window or canvas) the game draws to.

namespace engine {

class Screen {
 public:
  /// Drawable size in pixels.
  static int width();
  static int height();
  /// The display's refresh rate in whole hertz (60 where unknown).
  static int refresh_rate();
  static bool fullscreen();
  /// Asks the backend to switch; headless it only records the wish.
  static void SetFullscreen(bool on);

  // Set by the backend.
  static void SetSize(int width, int height);
  static void SetRefreshRate(int hz);
  static void SetFullscreenHandler(void (*handler)(bool on));
};

}  // namespace engine
