/*
 * Runs the game's window through SDL. Opening goes from the video system to the window, the OpenGL
 * context and the renderer, and the destructor takes them down in reverse. Each pump first applies
 * what the game asked for (cursor, text input, swap interval), then turns SDL's queued events into
 * calls on Input, Screen and PlayerFiles. Sizes are kept both in window units, which mouse events
 * use, and in pixels, which drawing and Input use. Pacing sleeps only when the buffer swap does
 * not already set the rate.
 */
#include "engine/platform/desktop/DesktopBackend.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerFiles.h"
#include "engine/platform/desktop/SdlKeyMap.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/GlApi.h"

namespace engine {
namespace {
// Set once Open has succeeded and cleared by the destructor; the static SetFullscreen gets no
// instance and finds the window through these.
DesktopBackend* current = nullptr;
SDL_Window* current_window = nullptr;

// Unset, empty and "0" mean off; any other value, even "false", means on.
bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string_view(v) != "0";
}

// A file dropped onto the window, handed to the game where it lies (folders and the like are
// handed too: the game tells the player what it takes).
void HandDropped(const char* path) {
  std::error_code ec;
  const std::filesystem::path file(path);
  const uintmax_t bytes = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  Log::Info(std::string("dropped onto the window: ") + path);
  // When file_size fails it returns the largest uintmax_t, so an error hands over 0 instead. The
  // path is the player's own file, hence not temporary.
  PlayerFiles::Hand({file.filename().string(), file.string(), ec ? 0 : bytes, false});
}
}  // namespace

std::unique_ptr<Backend> CreateDesktopBackend() { return std::make_unique<DesktopBackend>(); }
std::unique_ptr<Backend> CreateWindowBackend() { return CreateDesktopBackend(); }

DesktopBackend::~DesktopBackend() {
  // The renderer shuts down while its context still exists.
  if (context_) {
    Renderer::Shutdown();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  // Only the backend that registered itself clears the shared pointers; destroying one whose Open
  // failed leaves another's in place.
  if (current == this) {
    current = nullptr;
    current_window = nullptr;
    Screen::SetFullscreenHandler(nullptr);
  }
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopBackend::Open(const BackendOptions& options) {
  // SDL can make mouse events out of touches and touches out of mouse events. Both are turned off
  // so that one action is not fed twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const std::string why = SDL_GetError();
    if (std::getenv("SDL_VIDEODRIVER")) {
      Log::Error("cannot open the video system: " + why);
      return false;
    }
    // No display to show a window on: say so rather than play a game nobody can see.
    Log::Error("there is no display to show the game's window on (" + why +
               "); start it from a desktop session, or draw without showing anything with "
               "SDL_VIDEODRIVER=offscreen (screenshots), or play without a window with --headless");
    return false;
  }
  // SDL may return null here, which a string_view must not be built from. The result silences the
  // cursor lock warning and rules out relying on vsync.
  offscreen_ = std::string_view(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "") == "offscreen";

  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, options.width), std::max(1, options.height),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return false;
  }
  if (!CreateContext()) return false;
  if (!Renderer::Initialise(gles_)) return false;

  current = this;
  current_window = window_;
  Screen::SetFullscreenHandler(&DesktopBackend::SetFullscreen);
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  // A negative display index falls back to display 0, and a failed query to 60 Hz.
  Screen::SetRefreshRate(SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 ? mode.refresh_rate : 60);
  UpdateSize();
  SyncSwapInterval();
  SDL_StartTextInput();
  return true;
}

bool DesktopBackend::CreateContext() {
  // Each try resets the attributes, so nothing carries over from a failed one. gles_ ends up
  // naming the kind tried last, which is the one in use on success.
  auto attempt = [this](bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);  // the renderer draws the frame straight into the window
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    context_ = SDL_GL_CreateContext(window_);
    gles_ = gles;
    return context_ != nullptr;
  };
  bool want_gles = EnvSet("SANDBOX_GLES");
  if (attempt(want_gles)) return true;
  // Copied now because the second try may overwrite SDL's error text.
  std::string first = SDL_GetError();
  if (attempt(!want_gles)) {
    Log::Warning(std::string("no ") + (want_gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context (" + first +
                 "); using " + (gles_ ? "OpenGL ES 3.0" : "OpenGL 3.3 core"));
    return true;
  }
  Log::Error("cannot create an OpenGL 3.3 core or ES 3.0 context: " + first + "; " + SDL_GetError());
  return false;
}

void DesktopBackend::SetFullscreen(bool on) {
  if (!current_window) return;
  // The desktop kind of full screen keeps the display's resolution instead of switching its mode.
  if (SDL_SetWindowFullscreen(current_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
  if (current) current->UpdateSize();
}

void DesktopBackend::UpdateSize() {
  SDL_GetWindowSize(window_, &window_w_, &window_h_);
  SDL_GL_GetDrawableSize(window_, &pixel_w_, &pixel_h_);
  // At least 1 each, so the scale factors never divide by zero.
  window_w_ = std::max(window_w_, 1);
  window_h_ = std::max(window_h_, 1);
  pixel_w_ = std::max(pixel_w_, 1);
  pixel_h_ = std::max(pixel_h_, 1);
  Screen::SetSize(pixel_w_, pixel_h_);
}

// Scales window units to pixels and flips y, since SDL counts down from the top. With an 800 x 600
// window drawn at 1600 x 1200, (100, 50) becomes (200, 1100).
glm::vec2 DesktopBackend::ToPixels(int x, int y) const {
  float sx = float(pixel_w_) / float(window_w_), sy = float(pixel_h_) / float(window_h_);
  return {float(x) * sx, float(pixel_h_) - float(y) * sy};
}

bool DesktopBackend::PumpEvents() {
  if (!window_) return false;
  // The cursor is synced before events are read, so the mouse events below already meet the new
  // lock state.
  SyncCursor();
  SyncTextInput();
  SyncSwapInterval();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, open);
  return open;
}

// `open` is only ever set to false here, so a close stays in force while the rest of the queue is
// handled.
void DesktopBackend::HandleEvent(const SDL_Event& e, bool& open) {
  switch (e.type) {
    case SDL_QUIT:
      open = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
      if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        SDL_DisplayMode mode;
        // For this event data1 is the new display's index; a failed query keeps the old rate.
        if (SDL_GetCurrentDisplayMode(e.window.data1, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Nothing stays held while another window has the keyboard.
        for (int k = 1; k < int(KeyCode::Count); ++k)
          if (Input::KeyHeld(KeyCode(k))) Input::FeedKey(KeyCode(k), false);
        for (int b = 0; b < 3; ++b)
          if (Input::MouseHeld(b)) Input::FeedMouseButton(b, false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key are not new presses; repeated characters still arrive as text
      // events.
      if (e.key.repeat) break;
      KeyCode key = KeyFromScancode(e.key.keysym.scancode);
      bool down = e.type == SDL_KEYDOWN;
      Input::FeedKey(key, down);
      if (key == KeyCode::F11 && down) Screen::SetFullscreen(!Screen::fullscreen());
      break;
    }
    case SDL_TEXTINPUT:
      Input::FeedText(e.text.text);
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        HandDropped(e.drop.file);
        SDL_free(e.drop.file);  // the path is ours to free
      }
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      float sx = float(pixel_w_) / float(window_w_), sy = float(pixel_h_) / float(window_h_);
      // Relative motion needs the scale and the sign flip, but not the height offset of ToPixels.
      Input::FeedMouseMove({float(e.motion.xrel) * sx, -float(e.motion.yrel) * sy});
      // While locked, the pointer stays at the centre that SyncCursor fed.
      if (!Input::cursor_locked()) Input::FeedMousePosition(ToPixels(e.motion.x, e.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // SDL numbers the middle button before the right one, Input the other way round; extra
      // buttons are dropped.
      int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (button < 0) break;
      // Fed before the button, so the click lands where the pointer is.
      if (!Input::cursor_locked()) Input::FeedMousePosition(ToPixels(e.button.x, e.button.y));
      Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float notches = float(e.wheel.y);
      // With a flipped ("natural") wheel SDL reports reversed values; negating restores the usual
      // sign.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      Input::FeedScroll(notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window from its top left. At 1600 x 1200, (0.25,
      // 0.25) becomes (400, 900).
      glm::vec2 p(e.tfinger.x * float(pixel_w_), (1.f - e.tfinger.y) * float(pixel_h_));
      if (e.type == SDL_FINGERDOWN) {
        Input::FeedTouch(fingers_.Begin(e.tfinger.fingerId), TouchPhase::Began, p);
      } else if (e.type == SDL_FINGERMOTION) {
        int id = fingers_.Find(e.tfinger.fingerId);
        if (id >= 0) Input::FeedTouch(id, TouchPhase::Moved, p);
      } else {
        int id = fingers_.End(e.tfinger.fingerId);
        if (id >= 0) Input::FeedTouch(id, TouchPhase::Ended, p);
      }
      break;
    }
    default:
      break;
  }
}

void DesktopBackend::SyncTextInput() {
  // With a screen keyboard (tablets), text input follows the focused field so the keyboard shows
  // only while editing; with a physical keyboard it stays on from Open.
  if (!SDL_HasScreenKeyboardSupport()) return;
  bool wanted = Input::text_input_wanted();
  // Compared with SDL's own state, so it starts or stops only on a change.
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void DesktopBackend::SyncCursor() {
  bool locked = Input::cursor_locked();
  if (locked != cursor_locked_) {
    // Recorded even if SDL refuses, so a failure warns once per change rather than on every pump.
    cursor_locked_ = locked;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && !offscreen_)
      Log::Warning(std::string("cannot lock the cursor: ") + SDL_GetError());
    if (locked) Input::FeedMousePosition({float(pixel_w_) * 0.5f, float(pixel_h_) * 0.5f});
  }
  // A lock always hides the cursor; unlocking brings back whatever visibility the game asked for.
  bool visible = Input::cursor_visible() && !locked;
  if (visible != cursor_visible_) {
    cursor_visible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

void DesktopBackend::SyncSwapInterval() {
  int target = Host::FrameRateLimit();
  // The initial -2 differs from the -1 that stands for vsync, so the first call from Open applies
  // that setting too.
  if (target == applied_target_) return;
  applied_target_ = target;
  if (target > 0) {
    SDL_GL_SetSwapInterval(0);  // PaceFrame keeps the rate
    vsync_ = false;
  } else {
    // True only when the swap can be trusted to wait; otherwise PaceFrame keeps to the refresh
    // rate itself.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0 && !offscreen_;
  }
}

void DesktopBackend::RenderAndPresent() {
  if (!window_ || !context_) return;
  Renderer::RenderFrame(pixel_w_, pixel_h_);
  SDL_GL_SwapWindow(window_);
}

bool DesktopBackend::Screenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!Renderer::ReadFrame(rgba, w, h)) {
    Log::Error("cannot take the screenshot " + path + ": no frame has been drawn");
    return false;
  }
  if (!WritePng(path, w, h, rgba)) return false;
  Log::Info(Str("screenshot ", w, " x ", h, " written to ", path));
  return true;
}

// Seconds from an arbitrary start; only differences mean anything.
double DesktopBackend::Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void DesktopBackend::PaceFrame(double frame_start) {
  int target = Host::FrameRateLimit();
  // A limit of 50 gives 20 ms. Without a limit, vsync needs no wait, and otherwise the refresh
  // rate is used, at least 1 to avoid dividing by zero.
  double period = target > 0 ? 1.0 / target : (vsync_ ? 0.0 : 1.0 / std::max(Screen::refresh_rate(), 1));
  if (period <= 0) return;
  const double until = frame_start + period;
  for (double left = until - Now(); left > 0; left = until - Now()) {
    // Sleeps to about 1 ms before the end, then spins, because SDL_Delay can oversleep. With 15 ms
    // left it sleeps about 14; a frame already late does not wait.
    if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000.0));
  }
}

}  // namespace engine
