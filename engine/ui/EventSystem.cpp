/*
 * Turns polled mouse and touch input into interface events. Process builds one Sample per pointer
 * and hands it to ProcessSample, which raycasts, updates hover, and then presses, drags or
 * releases in that order. What a pointer remembers between frames lives in its PointerState, held
 * with the selection and drag threshold in the interface system, so the static methods work
 * without a component. A pointer that ends is marked finished and stays readable until the next
 * Process erases it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {
namespace {

constexpr int kMousePointer = -1;
constexpr double kDoubleClickSeconds = 0.3;

using ui_internal::PointerState;
using State = ui_internal::PointerStates;

// One pointer's input for one frame, in the same form for mouse and touch. Both down and up may be
// set when a press began and ended within the frame.
struct Sample {
  int id = 0;
  glm::vec2 position{0.f};
  bool down = false, up = false, held = false, cancelled = false;
};

State& St() { return ui_internal::UiSystem::Get().pointers(); }

GameObject* ParentOf(GameObject* o) {
  Transform* p = o->transform()->parent();
  return p ? p->game_object() : nullptr;
}

// Compares the target and its ancestors with the elements hovered before. Moving from button A to
// its sibling B under panel P sends exit to A and enter to B, while P stays hovered and gets
// neither. Exits are sent before enters, and children come before parents.
void EnterExit(PointerState& ps, GameObject* target) {
  PointerEventData& e = ps.data;
  // A null target matches a pointerEnter whose object is gone, so the hovered list must also be
  // empty before returning; otherwise surviving ancestors would miss their exit.
  if (target == e.pointerEnter.Get() && (target || ps.hovered.empty())) return;
  std::vector<GameObject*> chain;
  for (GameObject* o = target; o; o = ParentOf(o)) chain.push_back(o);
  auto in_chain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
  std::vector<Ref<GameObject>> kept;
  for (const Ref<GameObject>& h : ps.hovered) {
    GameObject* o = h.Get();
    if (!o) continue;
    if (in_chain(o)) {
      kept.push_back(h);
      continue;
    }
    ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(e); });
  }
  std::vector<Ref<GameObject>> hovered;
  for (GameObject* o : chain) {
    bool was = std::any_of(kept.begin(), kept.end(), [o](const Ref<GameObject>& k) { return k.Get() == o; });
    if (!was) ExecuteEvents::Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.OnPointerEnter(e); });
    hovered.push_back(o);
  }
  ps.hovered = std::move(hovered);
  // Set after the callbacks, so enter and exit handlers still see the previous target here.
  e.pointerEnter = target;
}

// Starts a press: resets the per-press state, clears the selection if needed, then picks the
// objects that will own the press and the drag. These can differ, for example a button inside a
// scrolling area.
void Press(PointerState& ps, GameObject* hit) {
  State& s = St();
  PointerEventData& e = ps.data;
  e.pressed = true;
  e.eligibleForClick = true;
  e.dragging = false;
  e.useDragThreshold = true;
  e.delta = glm::vec2(0.f);
  e.pressPosition = e.position;
  e.pressTime = Time::UnscaledElapsed();
  e.pointerPressRaycast = hit;

  GameObject* select_handler = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  // Pressing outside the selected element deselects it. Nothing is selected here; that is left to
  // the handlers.
  if (select_handler != s.selected.Get()) EventSystem::SetSelectedGameObject(nullptr);

  GameObject* press =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // An element that handles clicks but not presses still becomes the press owner, as Release
  // requires one for a click.
  if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // The interval runs from press to press: after a click pressed at 1.00 s, a press on the same
  // object at 1.25 s counts 2, while one at 1.35 s starts again at 1.
  bool repeat = press && ps.last_click.Get() == press && e.pressTime - ps.last_click_time < kDoubleClickSeconds;
  e.clickCount = repeat ? e.clickCount + 1 : 1;
  e.pointerPress = press;
  e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  // Sent after useDragThreshold was set to true above, so a handler that turns it off keeps its
  // choice for this press.
  if (GameObject* drag = e.pointerDrag.Get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void Drag(PointerState& ps) {
  PointerEventData& e = ps.data;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag || !e.pressed) return;
  bool moving = e.delta != glm::vec2(0.f);
  if (!e.dragging && moving) {
    // Distance is measured from the press point, not per frame: with a threshold of 10, two moves
    // of 6 pixels in one direction start the drag on the second.
    float moved = glm::length(e.position - e.pressPosition);
    if (!e.useDragThreshold || moved >= float(St().threshold)) {
      e.dragging = true;
      ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
  }
  if (!e.dragging || !moving) return;
  // Once another object drags, the pressed one gets its up event early and loses the click, so
  // scrolling a list by one of its buttons does not click the button. An object that owns both
  // press and drag stays eligible.
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
  }
  // Read again because the handlers called above may have destroyed the drag object.
  if ((drag = e.pointerDrag.Get()))
    ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Ends a press in a fixed order: up, then either click or drop, then end of drag. The fields are
// cleared last so that handlers can still read them. Cancelling suppresses click and drop, but up
// and end of drag are still sent.
void Release(PointerState& ps, GameObject* hit, bool cancelled) {
  PointerEventData& e = ps.data;
  if (cancelled) e.eligibleForClick = false;
  GameObject* press = e.pointerPress.Get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  if (press && press == click && e.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    ps.last_click = press;
    // Stores the time of the press, not of the release, which Press compares for repeated clicks.
    ps.last_click_time = e.pressTime;
  } else if (e.dragging && !cancelled) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
  }
  if (e.dragging) {
    if (GameObject* drag = e.pointerDrag.Get())
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  }
  e.pressed = false;
  e.dragging = false;
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.pointerDrag = nullptr;
}

void ProcessSample(const Sample& s, bool is_touch) {
  State& st = St();
  auto [it, fresh] = st.pointers.try_emplace(s.id);
  PointerState& ps = it->second;
  ps.seen = true;
  PointerEventData& e = ps.data;
  e.pointerId = s.id;
  // A new pointer starts at its current position, so its first delta is zero rather than a jump
  // from the origin.
  if (fresh) e.position = s.position;
  e.delta = s.position - e.position;
  e.position = s.position;
  e.scrollDelta = glm::vec2(0.f);
  auto hits = ui_internal::UiSystem::Get().passes().RaycastAll(s.position);
  GameObject* hit = hits.empty() ? nullptr : hits.front();
  e.pointerCurrentRaycast = hit;

  if (!is_touch || s.down || s.held || e.pressed) EnterExit(ps, hit);
  if (s.down) Press(ps, hit);
  if (e.pressed) Drag(ps);
  // Also true when the button is no longer held but no up was reported, so a press cannot stay
  // stuck. With down and up in one sample, Press and Release both run here.
  bool released = s.up || (e.pressed && !s.held && !s.down);
  if (released && e.pressed) Release(ps, hit, s.cancelled);
  if (is_touch && s.up) {
    // A lifted finger hovers over nothing, so exits are sent now; pointerCurrentRaycast is kept
    // for queries later in the frame.
    EnterExit(ps, nullptr);
    ps.finished = true;
  }
  if (!is_touch) {
    float notches = Input::GetAxisRaw("Mouse ScrollWheel") * 10.f;
    if (notches != 0.f) {
      e.scrollDelta = {0.f, notches};
      ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
    }
  }
}

}  // namespace

void EventSystem::Reflect(Reflector<EventSystem>& r) { r.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

// Copies the field into the shared threshold on enabling, so the component enabled last wins and
// later edits of the field wait for the next enable.
void EventSystem::OnEnable() { SetDragThreshold(pixelDragThreshold); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto& pointers = St().pointers;
  auto it = pointers.find(pointerId);
  return it != pointers.end() && it->second.data.pointerCurrentRaycast.Get() != nullptr;
}

GameObject* EventSystem::RaycastTopmost(glm::vec2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 screen) {
  ui_internal::CanvasPasses& passes = ui_internal::UiSystem::Get().passes();
  // Queries may come outside Process, so the passes are refreshed before the raycast.
  passes.Refresh(false);
  return passes.RaycastAll(screen);
}

const PointerEventData* EventSystem::GetPointer(int pointerId) {
  auto& pointers = St().pointers;
  auto it = pointers.find(pointerId);
  return it == pointers.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::currentSelectedGameObject() { return St().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  State& s = St();
  GameObject* old = s.selected.Get();
  if (old == object) return;
  // Stored before the callbacks, so OnDeselect already sees the new selection. If that handler
  // selects something else, the check below skips OnSelect for this object.
  s.selected = object;
  if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (object && s.selected.Get() == object)
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

int EventSystem::dragThreshold() { return St().threshold; }
void EventSystem::SetDragThreshold(int pixels) { St().threshold = std::max(0, pixels); }

void EventSystem::Process() {
  State& st = St();
  ui_internal::UiSystem::Get().passes().RefreshIfStale();
  // Finished pointers go first, so a reused fingerId starts with fresh state.
  std::erase_if(st.pointers, [](const auto& p) { return p.second.finished; });
  for (auto& [id, ps] : st.pointers) ps.seen = false;

  // Touches may also move the mouse position. After a touch the mouse is ignored until it leaves
  // the last touch point or its button is used, which avoids a second, false pointer there.
  if (!Input::touches().empty()) {
    st.touch_moved_mouse = true;
    st.last_touch = Input::touches().back().position;
  } else if (st.touch_moved_mouse &&
             (Input::mousePosition() != st.last_touch || Input::GetMouseButtonDown(0) || Input::GetMouseButton(0))) {
    st.touch_moved_mouse = false;
  }
  if (!Input::mouse_as_touch() && !Input::cursor_locked() && !st.touch_moved_mouse) {
    Sample m;
    m.id = kMousePointer;
    m.position = Input::mousePosition();
    m.down = Input::GetMouseButtonDown(0);
    m.up = Input::GetMouseButtonUp(0);
    m.held = Input::GetMouseButton(0);
    ProcessSample(m, false);
  }
  for (const Touch& t : Input::touches()) {
    Sample s;
    s.id = t.fingerId;
    s.position = t.position;
    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto it = st.pointers.find(t.fingerId);
    bool known_pressed = it != st.pointers.end() && it->second.data.pressed;
    // A touch first seen when it is already ending is given a down as well, so a tap shorter than
    // a frame still sends a press and a release.
    s.down = t.phase == TouchPhase::Began || (ending && !known_pressed);
    s.up = ending;
    s.held = !ending;
    s.cancelled = t.phase == TouchPhase::Canceled;
    ProcessSample(s, true);
  }
  // Pointers that vanished (the cursor was locked, a touch was forgotten): released without a click.
  for (auto& [id, ps] : st.pointers) {
    if (ps.seen || ps.finished) continue;
    // The null hit and the cancel flag leave just up and end of drag to be sent.
    if (ps.data.pressed) Release(ps, nullptr, true);
    EnterExit(ps, nullptr);
    ps.data.pointerCurrentRaycast = nullptr;
    ps.finished = true;
  }
}

// Drops all pointers and the selection without sending exit, up or deselect events; the threshold
// is carried over because a fresh State would lose it.
void EventSystem::Reset() {
  int threshold = St().threshold;
  St() = State{};
  St().threshold = threshold;
}

ENGINE_REGISTER_COMPONENT(EventSystem)

}  // namespace engine
