/*
 * Turns drags, wheel turns and requested positions into changes of the content's offset, which
 * MoveContent applies. Bounds measures content and view along one axis, and Offset derives from
 * that the correction that brings the content back inside. A drag records its starting point and
 * recomputes the position from there, while OnLateFrame runs the spring or glide when no drag is
 * on. During a drag OnLateFrame only measures speed, which becomes the glide after release.
 */
#include "engine/ui/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathF.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/ClipRect.h"

namespace engine {
namespace {
/// Movement past the end while dragging elastically: resists more the further it goes.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0.f) return 0.f;
  // The result grows with the pull but stays below view_size. A pull of 100 in a view of 200 gives
  // (1 - 1 / 1.275) * 200, about 43; the sign of `over` is kept.
  return (1.f - 1.f / (std::abs(over) * 0.55f / view_size + 1.f)) * view_size * (over < 0 ? -1.f : 1.f);
}
}  // namespace

void ScrollArea::Reflect(Reflector<ScrollArea>& r) {
  r.Field("content", &ScrollArea::content)
      .Field("viewport", &ScrollArea::viewport)
      .Field("horizontal", &ScrollArea::horizontal)
      .Field("vertical", &ScrollArea::vertical)
      .Field("movementType", &ScrollArea::movementType)
      .Field("elasticity", &ScrollArea::elasticity)
      .Field("inertia", &ScrollArea::inertia)
      .Field("decelerationRate", &ScrollArea::decelerationRate)
      .Field("scrollSensitivity", &ScrollArea::scrollSensitivity)
      .Field("onValueChanged", &ScrollArea::onValueChanged)
      .Method("ScrollToY", &ScrollArea::ScrollToY)
      .Method("ScrollToX", &ScrollArea::ScrollToX);
}

RectLayout* ScrollArea::view() const {
  if (RectLayout* v = viewport.Get()) return v;
  return RectLayout::Of(scene_object());
}

void ScrollArea::OnCreate() {
  SceneObject* v = view()->scene_object();
  if (!v->Get<ClipRect>()) v->Add<ClipRect>();
}

void ScrollArea::Bounds(int axis, float& cmin, float& cmax, float& vmin, float& vmax) const {
  RectLayout* c = content.Get();
  RectLayout* v = view();
  UiRect cr = c->ScreenRect(), vr = v->ScreenRect();
  float s = v->ScreenScale()[axis];
  // A view scaled to zero would divide by zero below.
  if (s == 0.f) s = 1.f;
  cmin = cr.min()[axis] / s;
  cmax = cr.max()[axis] / s;
  vmin = vr.min()[axis] / s;
  vmax = vr.max()[axis] / s;
  // Content smaller than the view is held as if it were view-sized about its pivot.
  float excess = (vmax - vmin) - (cmax - cmin);
  // Content 0..60 in a view of 100 with pivot 0.25 has an excess of 40 and becomes -10..90.
  // Callers can then rely on the content being no shorter than the view. They must also have
  // checked that `content` is set.
  if (excess > 0.f) {
    cmin -= excess * c->pivot[axis];
    cmax += excess * (1.f - c->pivot[axis]);
  }
}

glm::vec2 ScrollArea::Offset(glm::vec2 extra) const {
  glm::vec2 offset(0.f);
  if (!content || movementType == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cmin, cmax, vmin, vmax;
    Bounds(axis, cmin, cmax, vmin, vmax);
    // `extra` is a movement not yet made, so a caller can test a position before applying it.
    // Content -20..180 in a view 0..100 with an extra of 30 becomes 10..210, and the correction is
    // -10.
    cmin += extra[axis];
    cmax += extra[axis];
    if (cmin > vmin)
      offset[axis] = vmin - cmin;
    else if (cmax < vmax)
      offset[axis] = vmax - cmax;
  }
  return offset;
}

float ScrollArea::NormalizedAlong(int axis) const {
  if (!content) return 0.f;
  float cmin, cmax, vmin, vmax;
  Bounds(axis, cmin, cmax, vmin, vmax);
  float range = (cmax - cmin) - (vmax - vmin);
  // With nothing to scroll there is no range to divide by, so the answer is one end or the other.
  if (range <= 0.f) return cmin > vmin ? 1.f : 0.f;
  // Content 300 long in a view of 100 has a range of 200; with its low edge 50 below the view's
  // the result is 0.25.
  return (vmin - cmin) / range;
}

void ScrollArea::SetNormalizedAlong(int axis, float t) {
  RectLayout* c = content.Get();
  if (!c) return;
  float cmin, cmax, vmin, vmax;
  Bounds(axis, cmin, cmax, vmin, vmax);
  float range = (cmax - cmin) - (vmax - vmin);
  if (range <= 0.f) return;
  // The inverse of NormalizedAlong. `t` is not clamped, so a value outside 0..1 asks for a place
  // past the end.
  float wanted_min = vmin - t * range;
  glm::vec2 p = c->offset;
  p[axis] += wanted_min - cmin;
  MoveContent(p);
}

float ScrollArea::horizontalNormalizedPosition() const {
  return NormalizedAlong(0);
}
void ScrollArea::ScrollToX(float t) {
  SetNormalizedAlong(0, t);
}
float ScrollArea::verticalNormalizedPosition() const {
  return NormalizedAlong(1);
}
void ScrollArea::ScrollToY(float t) {
  SetNormalizedAlong(1, t);
}

void ScrollArea::MoveContent(glm::vec2 position) {
  RectLayout* c = content.Get();
  if (!c) return;
  // A locked axis keeps its current offset, so callers may compute both axes freely.
  if (!horizontal) position.x = c->offset.x;
  if (!vertical) position.y = c->offset.y;
  c->offset = position;
}

void ScrollArea::OnDragReady(PointerEvent&) {
  // OnLateFrame blends the drag speed into velocity_, so speed left from an earlier glide would
  // leak into the new one.
  velocity_ = glm::vec2(0.f);
}

void ScrollArea::OnDragStarted(PointerEvent& e) {
  // While one pointer drags, a second one cannot take over.
  if (!content || !IsActiveAndEnabled() || dragging_) return;
  dragging_ = true;
  drag_pointer_ = e.pointer;
  drag_start_pointer_ = view()->ScreenToLocal(e.pressPosition);  // no lag from the drag threshold
  drag_start_content_ = content->offset;
}

void ScrollArea::OnDragged(PointerEvent& e) {
  RectLayout* c = content.Get();
  if (!c || !dragging_ || e.pointer != drag_pointer_) return;
  glm::vec2 moved = view()->ScreenToLocal(e.position) - drag_start_pointer_;
  // Working from the start of the drag, not from the last event, keeps the limits and the rubber
  // effect from accumulating.
  glm::vec2 position = drag_start_content_ + moved;
  glm::vec2 offset = Offset(position - c->offset);
  // This puts the content exactly on its limit; Elastic then lets part of the overshoot back. The
  // correction points inward, so subtracting its RubberDelta moves outward.
  if (movementType != MovementType::Unrestricted) position += offset;
  if (movementType == MovementType::Elastic) {
    glm::vec2 view_size = view()->size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], view_size[axis]);
  }
  MoveContent(position);
}

void ScrollArea::OnDragEnded(PointerEvent& e) {
  if (e.pointer == drag_pointer_) dragging_ = false;
}

void ScrollArea::OnScrolled(PointerEvent& e) {
  RectLayout* c = content.Get();
  if (!c || !IsActiveAndEnabled()) return;
  glm::vec2 d = e.scroll;
  // The wheel scrolls vertically; a horizontal-only area takes it sideways.
  if (!vertical && horizontal) d = {-d.y, 0.f};
  // Turning the wheel away from the user moves the content down, revealing what is above.
  glm::vec2 position = c->offset + glm::vec2(d.x, -d.y) * scrollSensitivity;
  // The wheel stops at the ends even when Elastic, so it starts no spring.
  if (movementType == MovementType::Clamped || movementType == MovementType::Elastic)
    position += Offset(position - c->offset);
  velocity_ = glm::vec2(0.f);
  MoveContent(position);
}

void ScrollArea::OnLateFrame() {
  RectLayout* c = content.Get();
  if (!c) return;
  // Unscaled time keeps the spring and glide independent of the game's time scale.
  float dt = Time::unscaled_frame();
  glm::vec2 offset = Offset(glm::vec2(0.f));
  if (!dragging_ && dt > 0.f) {
    glm::vec2 position = c->offset;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float v = spring_velocity_[axis];
        position[axis] =
            SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, kInfinity, dt);
        spring_velocity_[axis] = v;
        // Ends the spring once it is slow and close, instead of creeping towards the limit for
        // many more frames.
        if (std::abs(v) < 1.f && std::abs(offset[axis]) < 0.5f) {
          position[axis] += offset[axis];
          spring_velocity_[axis] = 0.f;
        }
        velocity_[axis] = 0.f;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 100 falls to about 37 after half a second, however many frames that took.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
        spring_velocity_[axis] = 0.f;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    // A glide may have carried the content past its end in this very step.
    if (movementType == MovementType::Clamped) position += Offset(position - c->offset);
    MoveContent(position);
  }
  if (dragging_ && inertia && dt > 0.f) {
    glm::vec2 v = (c->offset - previous_position_) / dt;
    // Moves a share of the way to the latest speed, about a sixth at 60 frames a second, which
    // evens out jerky pointer input. The cap at 1 stops long frames from overshooting.
    velocity_ += (v - velocity_) * std::min(dt * 10.f, 1.f);
  }
  // Stored outside drags too, so the first frame of a drag measures only its own movement.
  previous_position_ = c->offset;
  // Polling here catches vertical movement from any source, including code that writes the
  // content's offset directly.
  float now = verticalNormalizedPosition();
  if (now != last_reported_) {
    bool first = last_reported_ < 0.f;
    last_reported_ = now;
    if (!first) onValueChanged.Invoke(now);
  }
}

ENGINE_REGISTER_COMPONENT(ScrollArea)

}  // namespace engine
