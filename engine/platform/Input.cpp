/*
 * Collects input events from the platform and turns them into a per-frame picture for game code.
 * The Feed calls only append to a queue through Push; BeginFrame clears the previous frame's edges
 * and deltas, applies the queue in order and then eases the two movement axes. Key, pointer and
 * touch queries read the result, which holds until the next BeginFrame, so that must run once a
 * frame before game code looks. The state belongs to the current EngineContext.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/EngineContext.h"

namespace engine {
namespace {

constexpr float kAxisSensitivity = 3.f;  // units a second, rising and falling
constexpr float kMouseAxisScale = 0.1f;
constexpr float kScrollPerNotch = 0.1f;
constexpr int kMouseTouchId = 0;

using Event = InputEvent;

// The held arrays carry over from frame to frame, while down and up last one frame and mark a
// change of held. horizontal and vertical keep the eased axis values between frames.
struct InputState : ContextModule {
  std::vector<Event> queue;
  std::function<void(const InputEvent&)> recorder;
  std::array<bool, size_t(KeyCode::Count)> held{}, down{}, up{};
  /// Keys pressed this frame while a text field held the keyboard (seen only by EditKeyPressed).
  std::array<bool, size_t(KeyCode::Count)> edit_down{};
  bool keyboard_taken = false;
  std::array<bool, 3> mouse_held{}, mouse_down{}, mouse_up{};
  glm::vec2 mouse_position{0.f};
  glm::vec2 mouse_delta{0.f};
  float scroll = 0;
  std::vector<Touch> touches;
  std::string text;
  float horizontal = 0, vertical = 0;
  bool mouse_as_touch = false;
  bool cursor_locked = false;
  bool cursor_visible = true;
  bool text_input_wanted = false;
};

InputState& St() { return EngineContext::Current().Get<InputState>(); }

void Push(Event e) {
  InputState& s = St();
  // The recorder runs when the event is fed, not when BeginFrame applies it, and has to come
  // before the event is moved into the queue.
  if (s.recorder) s.recorder(e);
  s.queue.push_back(std::move(e));
}

const std::map<std::string, KeyCode, std::less<>>& KeyNames() {
  static const std::map<std::string, KeyCode, std::less<>> names = [] {
    std::map<std::string, KeyCode, std::less<>> m;
    // The arithmetic here and below relies on the letters, digits, numpad digits and function keys
    // each having consecutive values in KeyCode.
    for (int i = 0; i < 26; ++i) m["Key" + std::string(1, char('A' + i))] = KeyCode(int(KeyCode::KeyA) + i);
    for (int i = 0; i < 10; ++i) {
      m["Digit" + std::to_string(i)] = KeyCode(int(KeyCode::Digit0) + i);
      m["Numpad" + std::to_string(i)] = KeyCode(int(KeyCode::Numpad0) + i);
    }
    for (int i = 1; i <= 12; ++i) m["F" + std::to_string(i)] = KeyCode(int(KeyCode::F1) + i - 1);
    m["Space"] = KeyCode::Space;
    m["Tab"] = KeyCode::Tab;
    m["Escape"] = KeyCode::Escape;
    m["ShiftLeft"] = KeyCode::ShiftLeft;
    m["ShiftRight"] = KeyCode::ShiftRight;
    m["ControlLeft"] = KeyCode::ControlLeft;
    m["Enter"] = KeyCode::Enter;
    m["NumpadEnter"] = KeyCode::Enter;  // a second name: KeyName(Enter) gives "Enter", first in order
    m["Backspace"] = KeyCode::Backspace;
    m["Delete"] = KeyCode::Delete;
    m["Home"] = KeyCode::Home;
    m["End"] = KeyCode::End;
    m["ArrowUp"] = KeyCode::ArrowUp;
    m["ArrowDown"] = KeyCode::ArrowDown;
    m["ArrowLeft"] = KeyCode::ArrowLeft;
    m["ArrowRight"] = KeyCode::ArrowRight;
    return m;
  }();
  return names;
}

// Opposite directions cancel to 0, and two keys for the same direction still give 1.
float KeyAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  const InputState& s = St();
  float v = 0;
  if (s.held[size_t(pos1)] || s.held[size_t(pos2)]) v += 1;
  if (s.held[size_t(neg1)] || s.held[size_t(neg2)]) v -= 1;
  return v;
}

// Moves value towards target at a fixed rate. With dt 0.02 the step is 0.06, so 0 to 1 takes 17
// frames, the last one shortened to land on 1. Going from 1 to a target of -1 first drops to 0 and
// gives -0.06 in the same frame.
float Smooth(float value, float target, float dt) {
  if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap through zero
  float step = kAxisSensitivity * dt;
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

void ApplyTouch(InputState& s, int id, TouchPhase phase, glm::vec2 position) {
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.finger == id; });
  if (phase == TouchPhase::Began) {
    // A second Began for a known id starts that touch afresh instead of adding a duplicate.
    if (it == s.touches.end()) {
      s.touches.push_back({id, TouchPhase::Began, position, glm::vec2(0.f)});
    } else {
      *it = {id, TouchPhase::Began, position, glm::vec2(0.f)};
    }
    return;
  }
  if (it == s.touches.end()) return;  // moves and ends of a touch that never began are ignored
  // Adds up over the frame's events: moves from 10 to 14 and then to 19 leave a delta of 9.
  it->delta += position - it->position;
  it->position = position;
  if (it->phase == TouchPhase::Began && phase == TouchPhase::Moved) return;  // began counts first
  it->phase = phase;
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  auto it = KeyNames().find(name);
  return it == KeyNames().end() ? KeyCode::None : it->second;
}

std::string_view KeyName(KeyCode key) {
  for (auto& [name, code] : KeyNames())
    if (code == key) return name;
  return "None";
}

namespace {
// Keeps codes within the key arrays, both for queries and for fed events, whose code BeginFrame
// uses as an index.
bool ValidKey(KeyCode key) { return int(key) > 0 && int(key) < int(KeyCode::Count); }
}  // namespace

bool Input::KeyHeld(KeyCode key) {
  return ValidKey(key) && St().held[size_t(key)];
}
bool Input::KeyPressed(KeyCode key) {
  return ValidKey(key) && St().down[size_t(key)];
}
bool Input::KeyReleased(KeyCode key) {
  return ValidKey(key) && St().up[size_t(key)];
}
bool Input::EditKeyPressed(KeyCode key) {
  return ValidKey(key) && (St().down[size_t(key)] || St().edit_down[size_t(key)]);
}
bool Input::keyboard_taken() { return St().keyboard_taken; }

bool Input::MouseHeld(int b) {
  return b >= 0 && b < 3 && St().mouse_held[b];
}
bool Input::MousePressed(int b) {
  return b >= 0 && b < 3 && St().mouse_down[b];
}
bool Input::MouseReleased(int b) {
  return b >= 0 && b < 3 && St().mouse_up[b];
}
glm::vec2 Input::Pointer() {
  return St().mouse_position;
}

// Only the two movement axes are eased; other names fall through to the raw value.
float Input::Axis(std::string_view axis) {
  if (axis == "Horizontal") return St().horizontal;
  if (axis == "Vertical") return St().vertical;
  return RawAxis(axis);
}

float Input::RawAxis(std::string_view axis) {
  const InputState& s = St();
  if (axis == "Horizontal")
    return KeyAxis(KeyCode::KeyA, KeyCode::ArrowLeft, KeyCode::KeyD, KeyCode::ArrowRight);
  if (axis == "Vertical") return KeyAxis(KeyCode::KeyS, KeyCode::ArrowDown, KeyCode::KeyW, KeyCode::ArrowUp);
  if (axis == "Mouse X") return s.mouse_delta.x * kMouseAxisScale;
  if (axis == "Mouse Y") return s.mouse_delta.y * kMouseAxisScale;
  if (axis == "Mouse ScrollWheel") return s.scroll * kScrollPerNotch;
  return 0;
}

namespace {
// Hands pick either a key with mouse button -1, or KeyCode::None with a button number; the
// callers' lambdas choose the mouse when that number is 0 or more. An unknown name gives false
// without calling pick.
template <class Pick>
bool PickButton(std::string_view button, Pick pick) {
  if (button == "Jump") return pick(KeyCode::Space, -1);
  if (button == "Fire1") return pick(KeyCode::None, 0);
  if (button == "Fire2") return pick(KeyCode::None, 1);
  return false;
}
}  // namespace

bool Input::Button(std::string_view b) {
  return PickButton(b, [](KeyCode k, int m) { return m >= 0 ? MouseHeld(m) : KeyHeld(k); });
}
bool Input::ButtonPressed(std::string_view b) {
  return PickButton(b, [](KeyCode k, int m) { return m >= 0 ? MousePressed(m) : KeyPressed(k); });
}
bool Input::ButtonReleased(std::string_view b) {
  return PickButton(b, [](KeyCode k, int m) { return m >= 0 ? MouseReleased(m) : KeyReleased(k); });
}

// The reference shows live state: the next BeginFrame alters the list, so copy a touch to keep it.
const std::vector<Touch>& Input::Touches() {
  return St().touches;
}
const std::string& Input::TypedText() {
  return St().text;
}

bool Input::mouse_as_touch() { return St().mouse_as_touch; }
void Input::SetMouseAsTouch(bool on) { St().mouse_as_touch = on; }
bool Input::cursor_locked() { return St().cursor_locked; }
void Input::SetCursorLocked(bool locked) { St().cursor_locked = locked; }
bool Input::cursor_visible() { return St().cursor_visible; }
void Input::SetCursorVisible(bool visible) { St().cursor_visible = visible; }
bool Input::text_input_wanted() { return St().text_input_wanted; }
void Input::SetTextInputWanted(bool wanted) { St().text_input_wanted = wanted; }

void Input::FeedKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  Push(Event(Event::Key, int(key), down));
}
void Input::FeedMouseButton(int button, bool down) {
  // BeginFrame indexes three-element arrays with this number.
  if (button < 0 || button > 2) return;
  Push(Event(Event::MouseButton, button, down));
}
void Input::FeedMousePosition(glm::vec2 p) { Push(Event(Event::MousePosition, 0, false, p)); }
void Input::FeedMouseMove(glm::vec2 d) { Push(Event(Event::MouseMove, 0, false, d)); }
void Input::FeedScroll(float notches) { Push(Event(Event::Scroll, 0, false, {notches, 0})); }
void Input::FeedTouch(int id, TouchPhase phase, glm::vec2 p) {
  Event e(Event::TouchEvent, id, false, p);
  e.phase = phase;
  Push(std::move(e));
}
void Input::FeedText(std::string_view text) {
  Event e(Event::Text);
  e.text = std::string(text);
  Push(std::move(e));
}

void Input::SetRecorder(std::function<void(const InputEvent&)> recorder) { St().recorder = std::move(recorder); }

void Input::BeginFrame(float dt) {
  InputState& s = St();
  s.down.fill(false);
  s.up.fill(false);
  s.edit_down.fill(false);
  // Latched here so that the whole frame has one answer; SetTextInputWanted during a frame takes
  // effect at the next.
  s.keyboard_taken = s.text_input_wanted;
  s.mouse_down.fill(false);
  s.mouse_up.fill(false);
  s.mouse_delta = glm::vec2(0.f);
  s.scroll = 0;
  s.text.clear();
  // Touches that ended last frame are gone; the rest stand still unless an event moves them.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.delta = glm::vec2(0.f);
  }

  std::vector<Event> events;
  // Swapping empties the queue first, so an event fed from now on waits for the next frame.
  events.swap(s.queue);
  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Key:
        // Only presses are diverted. A release goes on to the code below, so a key held since
        // before the field took the keyboard is still let go. As held stays unset here, a repeated
        // press in a later frame counts again for editing.
        if (e.down && s.keyboard_taken) {  // typed into the field: the game never sees it held
          if (!s.held[e.code]) s.edit_down[e.code] = true;
          break;
        }
        // Edges come from a change of held, so repeated downs of a held key add nothing. A press
        // and release within one frame set both down and up and leave held false.
        if (e.down && !s.held[e.code]) s.down[e.code] = true;
        if (!e.down && s.held[e.code]) s.up[e.code] = true;
        s.held[e.code] = e.down;
        break;
      case Event::MouseButton:
        if (e.down && !s.mouse_held[e.code]) s.mouse_down[e.code] = true;
        if (!e.down && s.mouse_held[e.code]) s.mouse_up[e.code] = true;
        s.mouse_held[e.code] = e.down;
        // The touch begins or ends at the pointer position known so far, so a position event has
        // to be queued before the click it belongs to.
        if (s.mouse_as_touch && e.code == 0)
          ApplyTouch(s, kMouseTouchId, e.down ? TouchPhase::Began : TouchPhase::Ended, s.mouse_position);
        break;
      case Event::MousePosition:
        s.mouse_position = e.vec;
        if (s.mouse_as_touch && s.mouse_held[0]) ApplyTouch(s, kMouseTouchId, TouchPhase::Moved, e.vec);
        break;
      case Event::MouseMove:
        s.mouse_delta += e.vec;
        // With the cursor locked the movement still feeds the mouse axes, but the pointer stays
        // put.
        if (!s.cursor_locked) {
          s.mouse_position += e.vec;
          if (s.mouse_as_touch && s.mouse_held[0])
            ApplyTouch(s, kMouseTouchId, TouchPhase::Moved, s.mouse_position);
        }
        break;
      case Event::Scroll:
        s.scroll += e.vec.x;
        break;
      case Event::TouchEvent:
        ApplyTouch(s, e.code, e.phase, e.vec);
        s.mouse_position = e.vec;  // on a touch screen the pointer follows the finger
        break;
      case Event::Text:
        s.text += e.text;
        break;
    }
  }
  // Has to follow the event loop, because RawAxis reads the held keys it has just updated.
  s.horizontal = Smooth(s.horizontal, RawAxis("Horizontal"), dt);
  s.vertical = Smooth(s.vertical, RawAxis("Vertical"), dt);
}

}  // namespace engine
