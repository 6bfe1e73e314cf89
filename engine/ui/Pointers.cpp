/*
 * Turns each frame's mouse and touch input into calls on the interface's handlers. Route builds
 * one Sample per pointer, and ProcessSample hit-tests it, then runs hover changes, press, drag and
 * release in that order, since each step reads what the one before left in the PointerEvent. The
 * pointer states, the selection and the drag threshold live in the UiSystem and are reached
 * through St(). A finished pointer stays in the map until the next Route, so lookups made later in
 * the frame still find it.
 */
#include "engine/ui/Pointers.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/internal/PointerDispatch.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;
constexpr double kDoubleClickSeconds = 0.3;

using ui_internal::PointerDispatch;
using ui_internal::PointerState;
using State = ui_internal::PointerStates;

// One pointer's input for one frame. Both down and up can be set, for a press that began and ended
// within the frame.
struct Sample {
  int id = 0;
  glm::vec2 position{0.f};
  bool down = false, up = false, held = false, cancelled = false;
};

State& St() {
  return ui_internal::UiSystem::Get().pointers();
}

SceneObject* ParentOf(SceneObject* o) {
  Transform* p = o->transform()->parent();
  return p ? p->scene_object() : nullptr;
}

// Compares the target's chain of ancestors with the objects hovered before: those outside the
// chain are told of leaving first, then newcomers of entering, innermost first. Moving from button
// A to its sibling B in panel P sends leave to A and enter to B, while P hears nothing.
void EnterExit(PointerState& ps, SceneObject* target) {
  PointerEvent& e = ps.data;
  // A null `entered` may also mean that the object went away, so a null target returns early only
  // when no ancestor is left in the hovered list to be told.
  if (target == e.entered.Get() && (target || ps.hovered.empty())) return;
  std::vector<SceneObject*> chain;
  for (SceneObject* o = target; o; o = ParentOf(o)) chain.push_back(o);
  auto in_chain = [&](SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  std::vector<Ref<SceneObject>> kept;
  for (const Ref<SceneObject>& h : ps.hovered) {
    SceneObject* o = h.Get();
    if (!o) continue;
    if (in_chain(o)) {
      kept.push_back(h);
      continue;
    }
    PointerDispatch::Send<PointerLeaveHandler>(o, [&](PointerLeaveHandler& x) { x.OnPointerLeft(e); });
  }
  std::vector<Ref<SceneObject>> hovered;
  for (SceneObject* o : chain) {
    bool was = std::any_of(kept.begin(), kept.end(), [o](const Ref<SceneObject>& k) { return k.Get() == o; });
    if (!was)
      PointerDispatch::Send<PointerEnterHandler>(o, [&](PointerEnterHandler& x) { x.OnPointerEntered(e); });
    hovered.push_back(o);
  }
  ps.hovered = std::move(hovered);
  e.entered = target;
}

void Press(PointerState& ps, SceneObject* hit) {
  State& s = St();
  PointerEvent& e = ps.data;
  e.pressed = true;
  e.mayClick = true;
  e.dragging = false;
  // Reset before OnDragReady runs below, so a handler's choice to drop the threshold lasts for
  // this press only.
  e.useDragThreshold = true;
  e.delta = glm::vec2(0.f);
  e.pressPosition = e.position;
  e.pressTime = Time::unscaled_elapsed();
  e.pressedUnder = hit;

  SceneObject* select_handler = PointerDispatch::HandlerOf<SelectHandler>(hit);
  // Pressing anywhere but on the selected element clears the selection; selecting the pressed
  // element is not done here.
  if (select_handler != s.selected.Get()) Pointers::Select(nullptr);

  SceneObject* press = PointerDispatch::SendUp<PointerPressHandler>(
      hit, [&](PointerPressHandler& h) { h.OnPointerPressed(e); });
  // An element that handles only clicks still has to become pressedOn, or Release would find
  // nothing to click.
  if (!press) press = PointerDispatch::HandlerOf<ClickHandler>(hit);
  // The interval runs from press to press, and last_click is set only by a completed click. Clicks
  // pressed at 5.00, 5.25 and 5.50 seconds on one element count 1, 2 and 3.
  bool repeat =
      press && ps.last_click.Get() == press && e.pressTime - ps.last_click_time < kDoubleClickSeconds;
  e.clickCount = repeat ? e.clickCount + 1 : 1;
  e.pressedOn = press;
  e.dragTarget = PointerDispatch::HandlerOf<DragHandler>(hit);
  if (SceneObject* drag = e.dragTarget.Get())
    PointerDispatch::Send<DragReadyHandler>(drag, [&](DragReadyHandler& h) { h.OnDragReady(e); });
}

void Drag(PointerState& ps) {
  PointerEvent& e = ps.data;
  SceneObject* drag = e.dragTarget.Get();
  if (!drag || !e.pressed) return;
  bool moving = e.delta != glm::vec2(0.f);
  if (!e.dragging && moving) {
    // The distance is measured straight from the press point, not summed along the path. With a
    // threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the
    // drag.
    float moved = glm::length(e.position - e.pressPosition);
    if (!e.useDragThreshold || moved >= float(St().threshold)) {
      e.dragging = true;
      PointerDispatch::Send<DragStartHandler>(drag, [&](DragStartHandler& h) { h.OnDragStarted(e); });
    }
  }
  // The movement that starts a drag goes on to OnDragged in the same sample, so it is not lost.
  if (!e.dragging || !moving) return;
  // When another element takes the drag, the pressed one gets its release now and can no longer be
  // clicked. Clearing pressedOn keeps Release from sending it a second one.
  if (SceneObject* press = e.pressedOn.Get(); press && press != drag) {
    PointerDispatch::Send<PointerReleaseHandler>(press,
                                                 [&](PointerReleaseHandler& h) { h.OnPointerReleased(e); });
    e.mayClick = false;
    e.pressedOn = nullptr;
  }
  // Read again, because the handlers called above may have changed the target.
  if ((drag = e.dragTarget.Get()))
    PointerDispatch::Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDragged(e); });
}

// Handlers run in the order release, click or drop, drag end. A drag that stays with the pressed
// element can still end as a click on it, and then no drop is sent.
void Release(PointerState& ps, SceneObject* hit, bool cancelled) {
  PointerEvent& e = ps.data;
  if (cancelled) e.mayClick = false;
  SceneObject* press = e.pressedOn.Get();
  if (press)
    PointerDispatch::Send<PointerReleaseHandler>(press,
                                                 [&](PointerReleaseHandler& h) { h.OnPointerReleased(e); });
  SceneObject* click = PointerDispatch::HandlerOf<ClickHandler>(hit);
  if (press && press == click && e.mayClick) {
    PointerDispatch::Send<ClickHandler>(press, [&](ClickHandler& h) { h.OnClicked(e); });
    ps.last_click = press;
    ps.last_click_time = e.pressTime;
  } else if (e.dragging && !cancelled) {
    PointerDispatch::SendUp<DropHandler>(hit, [&](DropHandler& h) { h.OnDroppedOn(e); });
  }
  if (e.dragging) {
    if (SceneObject* drag = e.dragTarget.Get())
      PointerDispatch::Send<DragEndHandler>(drag, [&](DragEndHandler& h) { h.OnDragEnded(e); });
  }
  // Cleared only after the handlers, which can still read the drag and press state of the event.
  e.pressed = false;
  e.dragging = false;
  e.mayClick = false;
  e.pressedOn = nullptr;
  e.dragTarget = nullptr;
}

void ProcessSample(const Sample& s, bool is_touch) {
  State& st = St();
  auto [it, fresh] = st.pointers.try_emplace(s.id);
  PointerState& ps = it->second;
  ps.seen = true;
  PointerEvent& e = ps.data;
  e.pointer = s.id;
  // A new pointer starts at its own position, so its first delta is zero and not a jump from the
  // origin.
  if (fresh) e.position = s.position;
  e.delta = s.position - e.position;
  e.position = s.position;
  e.scroll = glm::vec2(0.f);
  auto hits = ui_internal::UiSystem::Get().passes().RaycastAll(s.position);
  SceneObject* hit = hits.empty() ? nullptr : hits.front();
  e.under = hit;

  if (!is_touch || s.down || s.held || e.pressed) EnterExit(ps, hit);
  if (s.down) Press(ps, hit);
  if (e.pressed) Drag(ps);
  // A pressed pointer that is neither held nor newly down counts as released even when no up was
  // reported.
  bool released = s.up || (e.pressed && !s.held && !s.down);
  if (released && e.pressed) Release(ps, hit, s.cancelled);
  if (is_touch && s.up) {
    EnterExit(ps, nullptr);
    // Only marked here, with `under` kept, so OverInterface still answers for a finger that lifted
    // this frame.
    ps.finished = true;
  }
  if (!is_touch) {
    float notches = Input::RawAxis("Mouse ScrollWheel") * 10.f;
    if (notches != 0.f) {
      e.scroll = {0.f, notches};
      PointerDispatch::SendUp<ScrollHandler>(hit, [&](ScrollHandler& h) { h.OnScrolled(e); });
    }
  }
}

}  // namespace

bool Pointers::OverInterface(int pointer) {
  auto& pointers = St().pointers;
  auto it = pointers.find(pointer);
  return it != pointers.end() && it->second.data.under.Get() != nullptr;
}

SceneObject* Pointers::TopmostAt(glm::vec2 screen) {
  auto hits = AllAt(screen);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<SceneObject*> Pointers::AllAt(glm::vec2 screen) {
  ui_internal::CanvasPasses& passes = ui_internal::UiSystem::Get().passes();
  passes.Refresh(false);
  return passes.RaycastAll(screen);
}

const PointerEvent* Pointers::Find(int pointer) {
  auto& pointers = St().pointers;
  auto it = pointers.find(pointer);
  return it == pointers.end() ? nullptr : &it->second.data;
}

SceneObject* Pointers::Selected() {
  return St().selected.Get();
}

void Pointers::Select(SceneObject* object) {
  State& s = St();
  SceneObject* old = s.selected.Get();
  if (old == object) return;
  // Stored before the handlers run, so they see the new selection. If OnDeselected selects
  // something else, the check below skips OnSelected for this object.
  s.selected = object;
  if (old) PointerDispatch::Send<DeselectHandler>(old, [](DeselectHandler& h) { h.OnDeselected(); });
  if (object && s.selected.Get() == object)
    PointerDispatch::Send<SelectHandler>(object, [](SelectHandler& h) { h.OnSelected(); });
}

int Pointers::DragThreshold() {
  return St().threshold;
}
void Pointers::SetDragThreshold(int pixels) {
  // Negative values become 0, which lets any movement start a drag.
  St().threshold = std::max(0, pixels);
}

void Pointers::Route() {
  State& st = St();
  ui_internal::UiSystem::Get().passes().RefreshIfStale();
  std::erase_if(st.pointers, [](const auto& p) { return p.second.finished; });
  for (auto& [id, ps] : st.pointers) ps.seen = false;

  // After a touch the mouse is left out until it moves away from the last touch point or its
  // button 0 is used; otherwise it would hover where the finger had been.
  if (!Input::Touches().empty()) {
    st.touch_moved_mouse = true;
    st.last_touch = Input::Touches().back().position;
  } else if (st.touch_moved_mouse &&
             (Input::Pointer() != st.last_touch || Input::MousePressed(0) || Input::MouseHeld(0))) {
    st.touch_moved_mouse = false;
  }
  if (!Input::mouse_as_touch() && !Input::cursor_locked() && !st.touch_moved_mouse) {
    Sample m;
    m.id = kMousePointer;
    m.position = Input::Pointer();
    m.down = Input::MousePressed(0);
    m.up = Input::MouseReleased(0);
    m.held = Input::MouseHeld(0);
    ProcessSample(m, false);
  }
  for (const Touch& t : Input::Touches()) {
    Sample s;
    s.id = t.finger;
    s.position = t.position;
    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = st.pointers.find(t.finger);
    bool known_pressed = it != st.pointers.end() && it->second.data.pressed;
    // A touch first seen when it is already ending gets a down as well, so a quick tap still runs
    // Press and then Release in one sample.
    s.down = t.phase == TouchPhase::Began || (ending && !known_pressed);
    s.up = ending;
    s.held = !ending;
    s.cancelled = t.phase == TouchPhase::Canceled;
    ProcessSample(s, true);
  }
  // Pointers that vanished (the cursor was locked, a touch was forgotten): released without a click.
  for (auto& [id, ps] : st.pointers) {
    if (ps.seen || ps.finished) continue;
    if (ps.data.pressed) Release(ps, nullptr, true);
    EnterExit(ps, nullptr);
    // The entry survives until the next Route, so this is what makes OverInterface answer false
    // for it.
    ps.data.under = nullptr;
    ps.finished = true;
  }
}

// Drops the states without calling any leave, release or deselect handler; the drag threshold is a
// setting and is carried over.
void Pointers::Forget() {
  int threshold = St().threshold;
  St() = State{};
  St().threshold = threshold;
}

}  // namespace engine
