#pragma once
// The screen (window or canvas) the game draws to.

namespace engine {

class Screen {
 public:
  /// Drawable size in pixels.
  static int width() { return width_; }
  static int height() { return height_; }
  /// The display's refresh rate in whole hertz (60 where unknown).
  static int refresh_rate() { return refresh_rate_; }
  static bool fullscreen() { return fullscreen_; }
  /// Asks the backend to switch; headless it only records the wish.
  static void SetFullscreen(bool on);

  // Set by the backend.
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static void SetRefreshRate(int hz) { refresh_rate_ = hz > 0 ? hz : 60; }
  static void SetFullscreenHandler(void (*handler)(bool on)) { fullscreen_handler_ = handler; }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
  static inline int refresh_rate_ = 60;
  static inline bool fullscreen_ = false;
  static inline void (*fullscreen_handler_)(bool) = nullptr;
};

inline void Screen::SetFullscreen(bool on) {
  fullscreen_ = on;
  if (fullscreen_handler_) fullscreen_handler_(on);
}

}  // namespace engine
