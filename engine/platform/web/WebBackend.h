#pragma once
// The browser backend: the page's canvas with a WebGL 2 context, fed by the page's html5 events
// (keys, text, mouse, wheel, every finger of a touch, focus, size and pixel ratio, pointer lock,
// full screen, the screen keyboard of touch screens). The canvas fills the page from its top left
// corner. The browser paces frames: its main-loop callback calls the session's tick once per display
// frame, so PaceFrame returns at once.
#include <emscripten/html5.h>
#include <glm/glm.hpp>

#include "engine/platform/Backend.h"
#include "engine/platform/FingerIds.h"
#include "engine/platform/web/ReleaseDelay.h"

namespace engine {

class WebBackend final : public Backend {
 public:
  WebBackend() = default;
  ~WebBackend() override;

  bool Open(const BackendOptions& options) override;
  bool PumpEvents() override;
  void RenderAndPresent() override;
  bool Screenshot(const std::string& path) override;
  double Now() override;
  void PaceFrame(double) override {}

 private:
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* e, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
  static EM_BOOL OnPointerLock(int type, const EmscriptenPointerlockChangeEvent* e, void* self);
  static EM_BOOL OnFullscreen(int type, const EmscriptenFullscreenChangeEvent* e, void* self);
  static void SetFullscreen(bool on);

  void UpdateSize();
  void SyncCursor();
  void SyncKeyboard();
  void ReleaseEverything();
  void FeedPendingEscape();
  static void FeedRelease(ReleaseDelay::Release release);
  glm::vec2 ToPixels(long x, long y) const;

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  double css_w_ = 1, css_h_ = 1;
  int pixel_w_ = 1, pixel_h_ = 1;
  bool pointer_locked_ = false;
  // The browser ended the pointer lock (its own Escape, another window) while the game held the
  // cursor: after this many frames without the page seeing Escape itself, Escape is fed, so the
  // game pauses as it does for the key.
  int lock_lost_frames_ = 0;
  bool escape_seen_ = false;
  bool escape_fed_ = false;
  bool first_frame_shown_ = false;
  bool touch_screen_ = false;
  bool keyboard_shown_ = false;
  FingerIds fingers_;
  ReleaseDelay releases_;  // releases that came before the game saw their press
};

}  // namespace engine
