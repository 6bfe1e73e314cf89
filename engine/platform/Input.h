#pragma once
// Keys, mouse, touches and the named axes, per frame. Backends (desktop, browser, the scripted
// headless one) feed events; the frame function advances the state once per frame.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Keys by the web's key codes (the physical key, whatever the layout), which scripts, recordings and
/// the browser's KeyboardEvent.code all use: "KeyA".."KeyZ", "Digit0".."Digit9" (the number row),
/// "Numpad0".."Numpad9", "Space", "Tab", "Escape", "ShiftLeft", "ShiftRight", "ControlLeft",
/// "Enter", "Backspace", "Delete", "Home", "End", "ArrowUp", "ArrowDown", "ArrowLeft",
/// "ArrowRight", "F1".."F12".
enum class KeyCode : int {
  None = 0,
  KeyA,
  KeyB,
  KeyC,
  KeyD,
  KeyE,
  KeyF,
  KeyG,
  KeyH,
  KeyI,
  KeyJ,
  KeyK,
  KeyL,
  KeyM,
  KeyN,
  KeyO,
  KeyP,
  KeyQ,
  KeyR,
  KeyS,
  KeyT,
  KeyU,
  KeyV,
  KeyW,
  KeyX,
  KeyY,
  KeyZ,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Numpad0,
  Numpad1,
  Numpad2,
  Numpad3,
  Numpad4,
  Numpad5,
  Numpad6,
  Numpad7,
  Numpad8,
  Numpad9,
  Space,
  Tab,
  Escape,
  ShiftLeft,
  ShiftRight,
  ControlLeft,
  Enter,
  Backspace,
  Delete,
  Home,
  End,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

/// The key of a key code name ("KeyW"), or KeyCode::None.
KeyCode KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Screen pixels, origin at the bottom left, y up.
  glm::vec2 position{0.f};
  /// Movement since the previous frame, in pixels.
  glm::vec2 delta{0.f};
};

/// One event as a backend or script fed it (what a recorder sees).
struct InputEvent {
  enum Kind { Key, MouseButton, MousePosition, MouseMove, Scroll, TouchEvent, Text } kind;
  /// The key, the mouse button or the touch id.
  int code = 0;
  bool down = false;
  /// Pixels (positions, moves, touches; origin bottom left) or scroll notches in x.
  glm::vec2 vec{0.f};
  TouchPhase phase = TouchPhase::Began;
  std::string text;

  explicit InputEvent(Kind k, int c = 0, bool d = false, glm::vec2 v = glm::vec2(0.f))
      : kind(k), code(c), down(d), vec(v) {}
};

class Input {
 public:
  // Queries for the current frame.
  /// Whether a key is down now, went down this frame, or came up this frame.
  static bool KeyHeld(KeyCode key);
  static bool KeyPressed(KeyCode key);
  static bool KeyReleased(KeyCode key);
  /// A key press as the text field being edited sees it: KeyPressed, or a press made while the
  /// keyboard was taken.
  static bool EditKeyPressed(KeyCode key);
  /// Whether a text field was being edited when this frame began. Its key presses then go to the
  /// field alone: KeyHeld, KeyPressed, the key axes and "Jump" never see them (keys held from before
  /// stay held until released), so typing a name moves, fires or switches nothing.
  static bool keyboard_taken();
  /// Mouse buttons 0 (left), 1 (right), 2 (middle).
  static bool MouseHeld(int button);
  static bool MousePressed(int button);
  static bool MouseReleased(int button);
  /// The mouse pointer in pixels, origin at the bottom left, y up.
  static glm::vec2 Pointer();
  /// "Horizontal", "Vertical" (smoothed: rise and fall at 3 units a second, snapping through zero),
  /// "Mouse X", "Mouse Y" (movement in pixels × 0.1, y up), "Mouse ScrollWheel" (0.1 a notch).
  static float Axis(std::string_view axis);
  /// The same without smoothing: -1, 0 or 1 for the key axes.
  static float RawAxis(std::string_view axis);
  /// "Jump" (Space), "Fire1" (left mouse button), "Fire2" (right mouse button): held, pressed this
  /// frame, released this frame.
  static bool Button(std::string_view button);
  static bool ButtonPressed(std::string_view button);
  static bool ButtonReleased(std::string_view button);
  /// The fingers on the screen this frame, in the order they touched down.
  static const std::vector<Touch>& Touches();
  /// Text typed this frame (for text fields).
  static const std::string& TypedText();

  /// Whether the mouse also acts as touch 0 (to try the touch scheme on a desktop).
  static bool mouse_as_touch();
  static void SetMouseAsTouch(bool on);
  /// Cursor held at the centre with relative movement, and cursor visibility.
  static bool cursor_locked();
  static void SetCursorLocked(bool locked);
  static bool cursor_visible();
  static void SetCursorVisible(bool visible);
  /// Whether a text field is being edited; on touch screens the backend shows the screen keyboard.
  static bool text_input_wanted();
  static void SetTextInputWanted(bool wanted);

  // Events from a backend, in the order they happened; they count in the next frame.
  static void FeedKey(KeyCode key, bool down);
  static void FeedMouseButton(int button, bool down);
  static void FeedMousePosition(glm::vec2 position);
  static void FeedMouseMove(glm::vec2 delta);
  static void FeedScroll(float notches);
  static void FeedTouch(int id, TouchPhase phase, glm::vec2 position);
  static void FeedText(std::string_view text);
  /// Sees every event fed from now on, before the frame takes it (recording a session); null stops.
  static void SetRecorder(std::function<void(const InputEvent&)> recorder);

  /// Advances to a new frame: events fed since the last call become this frame's state.
  /// `dt` is the unscaled frame time that drives axis smoothing.
  static void BeginFrame(float dt);
};

}  // namespace engine
