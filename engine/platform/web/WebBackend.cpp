#include "engine/platform/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerFiles.h"
#include "engine/platform/web/WebPage.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/GlApi.h"

namespace engine {
namespace {
constexpr const char* kCanvas = "#canvas";

// The one code point of `key` when it is a printable character ("a", "Ä", "€"), else "".
std::string_view TypedText(const EmscriptenKeyboardEvent& e) {
  std::string_view key(e.key);
  if (key.empty() || e.ctrlKey || e.metaKey) return {};
  size_t end = 0;
  char32_t c = 0;
  if (!NextCodePoint(key, end, c) || end != key.size() || c < 0x20 || c == 0x7F) return {};
  return key;
}
}  // namespace

// Text typed on a screen keyboard into the page's hidden text field (see WebPage::ShowKeyboard).
extern "C" EMSCRIPTEN_KEEPALIVE void sandbox_typed_text(const char* text) { Input::FeedText(text); }

std::unique_ptr<Backend> CreateWindowBackend() { return std::make_unique<WebBackend>(); }

WebBackend::~WebBackend() {
  if (!context_) return;
  emscripten_html5_remove_all_event_listeners();
  Screen::SetFullscreenHandler(nullptr);
  Host::SetDataFolderFlusher(nullptr);
  PlayerFiles::SetPicker(nullptr);
  PlayerFiles::SetDownloader(nullptr);
  Renderer::Shutdown();
  emscripten_webgl_destroy_context(context_);
}

bool WebBackend::Open(const BackendOptions&) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  // Without multisampling the renderer draws straight into the canvas, so it needs a depth buffer
  // as a desktop window has; without one every object is lost behind the sky drawn after it.
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    context_ = 0;
    Log::Error("this browser has no WebGL 2");
    WebPage::ShowError("This game needs WebGL 2, which this browser does not offer (or has turned off).");
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  UpdateSize();
  if (!Renderer::Initialise(true)) return false;
  touch_screen_ = WebPage::TouchScreen();

  Screen::SetRefreshRate(60);
  Screen::SetFullscreenHandler(&WebBackend::SetFullscreen);
  Host::SetDataFolderFlusher(&WebPage::FlushDataFolder);
  WebPage::WatchFiles(PlayerFiles::kMaxCopiedBytes);
  PlayerFiles::SetPicker(&WebPage::PickFiles);
  PlayerFiles::SetDownloader(&WebPage::Download);
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(window, this, EM_TRUE, &WebBackend::OnKey);
  emscripten_set_keyup_callback(window, this, EM_TRUE, &WebBackend::OnKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebBackend::OnMouse);
  emscripten_set_mouseup_callback(window, this, EM_TRUE, &WebBackend::OnMouse);
  emscripten_set_mousemove_callback(window, this, EM_TRUE, &WebBackend::OnMouse);
  emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, &WebBackend::OnWheel);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebBackend::OnTouch);
  emscripten_set_blur_callback(window, this, EM_TRUE, &WebBackend::OnBlur);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebBackend::OnVisibility);
  emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebBackend::OnPointerLock);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, &WebBackend::OnFullscreen);
  return true;
}

void WebBackend::UpdateSize() {
  double css_w = 0, css_h = 0;
  emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  css_w_ = std::max(css_w, 1.0);
  css_h_ = std::max(css_h, 1.0);
  const int w = std::max(1, int(std::lround(css_w_ * ratio)));
  const int h = std::max(1, int(std::lround(css_h_ * ratio)));
  if (w == pixel_w_ && h == pixel_h_ && Screen::width() == w && Screen::height() == h) return;
  pixel_w_ = w;
  pixel_h_ = h;
  emscripten_set_canvas_element_size(kCanvas, w, h);
  Screen::SetSize(w, h);
}

glm::vec2 WebBackend::ToPixels(long x, long y) const {
  const float sx = float(pixel_w_ / css_w_), sy = float(pixel_h_ / css_h_);
  return {float(x) * sx, float(pixel_h_) - float(y) * sy};
}

void WebBackend::FeedRelease(ReleaseDelay::Release r) {
  if (r.key) Input::FeedKey(KeyCode(r.code), false);
  else Input::FeedMouseButton(r.code, false);
}

bool WebBackend::PumpEvents() {
  for (const ReleaseDelay::Release& r : releases_.Due()) FeedRelease(r);
  UpdateSize();  // resizes, rotations and zooms (the pixel ratio changes without a resize event)
  SyncCursor();
  SyncKeyboard();
  FeedPendingEscape();
  return true;
}

void WebBackend::SyncCursor() {
  // A lock can only be asked for inside a click (OnMouse); the game's release is honoured here.
  if (!Input::cursor_locked() && pointer_locked_) emscripten_exit_pointerlock();
  if (Input::cursor_locked()) Input::FeedMousePosition({float(pixel_w_) * 0.5f, float(pixel_h_) * 0.5f});
}

void WebBackend::SyncKeyboard() {
  // A canvas cannot raise a screen keyboard: a hidden text field takes the focus while a field of
  // the game is edited, and its text comes back through sandbox_typed_text.
  const bool wanted = touch_screen_ && Input::text_input_wanted();
  if (wanted == keyboard_shown_) return;
  keyboard_shown_ = wanted;
  WebPage::ShowKeyboard(wanted);
}

void WebBackend::FeedPendingEscape() {
  if (escape_fed_) {
    Input::FeedKey(KeyCode::Escape, false);
    escape_fed_ = false;
  }
  if (lock_lost_frames_ == 0) return;
  if (escape_seen_) {
    lock_lost_frames_ = 0;
    return;
  }
  if (--lock_lost_frames_ == 0 && Input::cursor_locked()) {
    Input::FeedKey(KeyCode::Escape, true);
    escape_fed_ = true;
  }
}

void WebBackend::ReleaseEverything() {
  for (const ReleaseDelay::Release& r : releases_.TakeAll()) FeedRelease(r);
  for (int k = 1; k < int(KeyCode::Count); ++k)
    if (Input::KeyHeld(KeyCode(k))) Input::FeedKey(KeyCode(k), false);
  for (int b = 0; b < 3; ++b)
    if (Input::MouseHeld(b)) Input::FeedMouseButton(b, false);
  for (const Touch& t : Input::Touches()) {
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      Input::FeedTouch(t.finger, TouchPhase::Canceled, t.position);
  }
  fingers_.Clear();
}

EM_BOOL WebBackend::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
  auto& b = *static_cast<WebBackend*>(self);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  const KeyCode key = KeyFromName(e->code);  // the page's key codes are the game's
  // Browser shortcuts stay the browser's: reload, developer tools, anything with Ctrl or Cmd.
  const bool browser_key =
      e->metaKey || (e->ctrlKey && key != KeyCode::ControlLeft) || key == KeyCode::F5 || key == KeyCode::F12;
  if (browser_key) return EM_FALSE;
  if (key == KeyCode::Escape && down) b.escape_seen_ = true;
  if (key != KeyCode::None && !e->repeat) {
    const ReleaseDelay::Release release{true, int(key)};
    if (down && b.releases_.Pressed(release)) FeedRelease(release);
    if (down || !b.releases_.Defer(release)) Input::FeedKey(key, down);
    if (key == KeyCode::F11 && down) Screen::SetFullscreen(!Screen::fullscreen());
  }
  // While the hidden field has the screen keyboard, its own input events carry the text, and the
  // key must reach it.
  if (b.keyboard_shown_) return EM_FALSE;
  const std::string_view text = down ? TypedText(*e) : std::string_view();
  if (!text.empty()) Input::FeedText(text);
  return key != KeyCode::None || !text.empty();  // handled keys do not scroll the page or move focus
}

EM_BOOL WebBackend::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& b = *static_cast<WebBackend*>(self);
  const float sx = float(b.pixel_w_ / b.css_w_), sy = float(b.pixel_h_ / b.css_h_);
  const bool holds_cursor = b.pointer_locked_ || !Input::cursor_locked();
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    // Before the player clicks into a locked view the pointer is free: it turns nothing.
    if (holds_cursor) Input::FeedMouseMove({float(e->movementX) * sx, -float(e->movementY) * sy});
    if (!Input::cursor_locked()) Input::FeedMousePosition(b.ToPixels(e->clientX, e->clientY));
    return EM_FALSE;
  }
  const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
  if (button < 0) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (down && Input::cursor_locked() && !b.pointer_locked_) {
    emscripten_request_pointerlock(kCanvas, EM_FALSE);  // this click only takes the pointer
    return EM_TRUE;
  }
  if (!Input::cursor_locked()) Input::FeedMousePosition(b.ToPixels(e->clientX, e->clientY));
  const ReleaseDelay::Release release{false, button};
  if (down) {
    if (b.releases_.Pressed(release)) FeedRelease(release);
    Input::FeedMouseButton(button, true);
  } else if (!b.releases_.Defer(release) && Input::MouseHeld(button)) {
    Input::FeedMouseButton(button, false);  // a press the game saw (not the click that took the pointer)
  }
  return EM_TRUE;
}

EM_BOOL WebBackend::OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  // Pages scroll 100 pixels, 3 lines or a page for one notch of a wheel; up is a positive notch.
  const double per_notch = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
  if (e->deltaY != 0) Input::FeedScroll(float(-e->deltaY / per_notch));
  return EM_TRUE;
}

EM_BOOL WebBackend::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& b = *static_cast<WebBackend*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 p = b.ToPixels(t.clientX, t.clientY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      Input::FeedTouch(b.fingers_.Begin(t.identifier), TouchPhase::Began, p);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      if (int id = b.fingers_.Find(t.identifier); id >= 0) Input::FeedTouch(id, TouchPhase::Moved, p);
    } else if (int id = b.fingers_.End(t.identifier); id >= 0) {
      Input::FeedTouch(id, type == EMSCRIPTEN_EVENT_TOUCHEND ? TouchPhase::Ended : TouchPhase::Canceled, p);
    }
  }
  return EM_TRUE;  // no mouse events made up from the touches, no page scrolling or zooming
}

EM_BOOL WebBackend::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebBackend*>(self)->ReleaseEverything();  // nothing stays held while another window has the keys
  return EM_FALSE;
}

EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  if (e->hidden) static_cast<WebBackend*>(self)->ReleaseEverything();
  return EM_FALSE;
}

EM_BOOL WebBackend::OnPointerLock(int, const EmscriptenPointerlockChangeEvent* e, void* self) {
  auto& b = *static_cast<WebBackend*>(self);
  const bool was_locked = b.pointer_locked_;
  b.pointer_locked_ = e->isActive;
  if (was_locked && !b.pointer_locked_ && Input::cursor_locked()) {
    b.escape_seen_ = false;
    b.lock_lost_frames_ = 2;
  }
  return EM_FALSE;
}

EM_BOOL WebBackend::OnFullscreen(int, const EmscriptenFullscreenChangeEvent* e, void*) {
  if (bool(e->isFullscreen) != Screen::fullscreen()) Screen::SetFullscreen(e->isFullscreen);
  return EM_FALSE;
}

void WebBackend::SetFullscreen(bool on) {
  EmscriptenFullscreenChangeEvent now;
  if (emscripten_get_fullscreen_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && bool(now.isFullscreen) == on) return;
  if (!on) {
    emscripten_exit_fullscreen();
    return;
  }
  EmscriptenFullscreenStrategy strategy{};
  strategy.scaleMode = EMSCRIPTEN_FULLSCREEN_SCALE_STRETCH;
  strategy.canvasResolutionScaleMode = EMSCRIPTEN_FULLSCREEN_CANVAS_SCALE_HIDEF;
  strategy.filteringMode = EMSCRIPTEN_FULLSCREEN_FILTERING_DEFAULT;
  // Browsers allow full screen only in answer to a key or a click: the request waits for one.
  const EMSCRIPTEN_RESULT r = emscripten_request_fullscreen_strategy(kCanvas, EM_TRUE, &strategy);
  if (r != EMSCRIPTEN_RESULT_SUCCESS && r != EMSCRIPTEN_RESULT_DEFERRED)
    Log::Warning("the browser refused full screen");
}

void WebBackend::RenderAndPresent() {
  if (!context_) return;
  Renderer::RenderFrame(pixel_w_, pixel_h_);
  if (!first_frame_shown_) {
    first_frame_shown_ = true;
    WebPage::NotifyFirstFrame();
  }
}

bool WebBackend::Screenshot(const std::string& path) {
  Log::Error("cannot write " + path + ": in the browser, pictures of the page are the browser's to take");
  return false;
}

double WebBackend::Now() { return emscripten_get_now() / 1000.0; }

}  // namespace engine
