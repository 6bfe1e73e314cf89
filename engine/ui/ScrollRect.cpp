/*
 * Moves a content rectangle inside a viewport by dragging, by the wheel and by leftover motion.
 * Bounds reduces both rectangles to extents in viewport units; Offset and the normalized positions
 * build on it, and MoveContent applies the outcome on the enabled axes. The drag and wheel
 * handlers move the content at once, while LateUpdate runs the spring and glide when no drag is
 * held, samples the speed during a drag for use after release, and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathF.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectMask2D.h"

namespace engine {
namespace {
/// Movement past the end while dragging elastically: resists more the further it goes.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0.f) return 0.f;
  // Keeps the sign of over and stays below view_size: 100 past the end of a 200 view gives about
  // 43.
  return (1.f - 1.f / (std::abs(over) * 0.55f / view_size + 1.f)) * view_size * (over < 0 ? -1.f : 1.f);
}
}  // namespace

void ScrollRect::Reflect(Reflector<ScrollRect>& r) {
  r.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(game_object());
}

void ScrollRect::Awake() {
  GameObject* v = view()->game_object();
  if (!v->GetComponent<RectMask2D>()) v->AddComponent<RectMask2D>();
}

void ScrollRect::Bounds(int axis, float& cmin, float& cmax, float& vmin, float& vmax) const {
  RectTransform* c = content.Get();
  RectTransform* v = view();
  UiRect cr = c->ScreenRect(), vr = v->ScreenRect();
  float s = v->ScreenScale()[axis];
  // A view scaled to zero would divide by zero below, so its extents stay in pixels.
  if (s == 0.f) s = 1.f;
  cmin = cr.min()[axis] / s;
  cmax = cr.max()[axis] / s;
  vmin = vr.min()[axis] / s;
  vmax = vr.max()[axis] / s;
  // Content smaller than the view is held as if it were view-sized about its pivot.
  float excess = (vmax - vmin) - (cmax - cmin);
  // For content of 60 in a view of 100 the excess is 40; with pivot 1 only cmin drops, by 40, so
  // short content rests against the top or right end.
  if (excess > 0.f) {
    cmin -= excess * c->pivot[axis];
    cmax += excess * (1.f - c->pivot[axis]);
  }
}

glm::vec2 ScrollRect::Offset(glm::vec2 extra) const {
  glm::vec2 offset(0.f);
  if (!content || movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin, cmax, vmin, vmax;
    Bounds(axis, cmin, cmax, vmin, vmax);
    cmin += extra[axis];
    cmax += extra[axis];
    // Bounds made the content at least as large as the view, so at most one end can show a gap.
    // Content at 20 to 320 over a view of 0 to 100 gives -20.
    if (cmin > vmin) offset[axis] = vmin - cmin;
    else if (cmax < vmax) offset[axis] = vmax - cmax;
  }
  return offset;
}

float ScrollRect::NormalizedAlong(int axis) const {
  if (!content) return 0.f;
  float cmin, cmax, vmin, vmax;
  Bounds(axis, cmin, cmax, vmin, vmax);
  float range = (cmax - cmin) - (vmax - vmin);
  // Nothing to scroll, so the answer is one end or the other, and the division by zero is avoided.
  if (range <= 0.f) return cmin > vmin ? 1.f : 0.f;
  // Content at -50 to 250 in a view of 0 to 100 has a range of 200 and stands at 50 / 200 = 0.25.
  return (vmin - cmin) / range;
}

void ScrollRect::SetNormalizedAlong(int axis, float t) {
  RectTransform* c = content.Get();
  if (!c) return;
  float cmin, cmax, vmin, vmax;
  Bounds(axis, cmin, cmax, vmin, vmax);
  float range = (cmax - cmin) - (vmax - vmin);
  if (range <= 0.f) return;
  // The inverse of NormalizedAlong: with vmin 0 and range 200, t = 1 puts the content's lower edge
  // at -200.
  float wanted_min = vmin - t * range;
  glm::vec2 p = c->anchoredPosition;
  p[axis] += wanted_min - cmin;
  MoveContent(p);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAlong(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float t) { SetNormalizedAlong(0, t); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAlong(1); }
void ScrollRect::SetVerticalNormalizedPosition(float t) { SetNormalizedAlong(1, t); }

void ScrollRect::MoveContent(glm::vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  // A drag in progress keeps its pointer; a second one cannot take over until the first ends.
  if (!content || !IsActiveAndEnabled() || dragging_) return;
  dragging_ = true;
  drag_pointer_ = e.pointerId;
  drag_start_pointer_ = view()->ScreenToLocal(e.pressPosition);  // no lag from the drag threshold
  drag_start_content_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !dragging_ || e.pointerId != drag_pointer_) return;
  // Measured in the view's space, which does not move with the content, and from the start of the
  // drag, so errors do not build up between events.
  glm::vec2 moved = view()->ScreenToLocal(e.position) - drag_start_pointer_;
  glm::vec2 position = drag_start_content_ + moved;
  glm::vec2 offset = Offset(position - c->anchoredPosition);
  if (movementType != MovementType::Unrestricted) position += offset;
  if (movementType == MovementType::Elastic) {
    glm::vec2 view_size = view()->size();
    // At this point position sits exactly on the limit. An offset of -100 in a 200 view then lets
    // it go about 43 past the end.
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], view_size[axis]);
  }
  MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId == drag_pointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !IsActiveAndEnabled()) return;
  glm::vec2 d = e.scrollDelta;
  // The wheel scrolls vertically; a horizontal-only area takes it sideways.
  if (!vertical && horizontal) d = {-d.y, 0.f};
  // Turning the wheel away from the user moves the content down, revealing what is above.
  glm::vec2 position = c->anchoredPosition + glm::vec2(d.x, -d.y) * scrollSensitivity;
  if (movementType == MovementType::Clamped || movementType == MovementType::Elastic)
    position += Offset(position - c->anchoredPosition);
  // Ends any glide, which would otherwise carry on from the wheel's new position.
  velocity_ = glm::vec2(0.f);
  MoveContent(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Unscaled time, so scrolling does not depend on the game's time scale.
  float dt = Time::UnscaledDeltaTime();
  glm::vec2 offset = Offset(glm::vec2(0.f));
  if (!dragging_ && dt > 0.f) {
    glm::vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float v = spring_velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity,
                                           kInfinity, dt);
        spring_velocity_[axis] = v;
        // The spring only approaches its target, so close and slow enough it lands exactly on the
        // limit and stops.
        if (std::abs(v) < 1.f && std::abs(offset[axis]) < 0.5f) {
          position[axis] += offset[axis];
          spring_velocity_[axis] = 0.f;
        }
        velocity_[axis] = 0.f;
      } else if (inertia) {
        // Raising to dt makes the decay independent of frame rate: two half-second frames keep the
        // same 0.135 as a single one-second frame.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
        spring_velocity_[axis] = 0.f;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    // The glide may have run past an end, so the new position is pulled back before it is applied.
    if (movementType == MovementType::Clamped) position += Offset(position - c->anchoredPosition);
    MoveContent(position);
  }
  if (dragging_ && inertia && dt > 0.f) {
    glm::vec2 v = (c->anchoredPosition - previous_position_) / dt;
    // Smooths the sampled speed: at dt 0.02 it closes a fifth of the gap, and the cap at 1
    // prevents overshoot on frames longer than 0.1 seconds.
    velocity_ += (v - velocity_) * std::min(dt * 10.f, 1.f);
  }
  // Updated outside drags too, so the first sample of a drag covers one frame of movement.
  previous_position_ = c->anchoredPosition;
  float now = verticalNormalizedPosition();
  if (now != last_reported_) {
    // last_reported_ starts at -1, so the first position found is stored without raising the
    // event.
    bool first = last_reported_ < 0.f;
    last_reported_ = now;
    if (!first) onValueChanged.Invoke(now);
  }
}

ENGINE_REGISTER_COMPONENT(ScrollRect)

}  // namespace engine
