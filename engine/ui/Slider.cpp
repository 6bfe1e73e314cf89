/*
 * Holds a number between two bounds and shows it through the anchors of the fill and handle.
 * Changes made after creation pass through Set, which clamps, updates the visuals and then raises
 * the event if asked. Pointer positions become a fraction of the track's length and reach Set
 * through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

void Slider::Reflect(Reflector<Slider>& r) {
  ReflectControl(r);
  r.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
      .Property("value", &Slider::value, &Slider::SetValue)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

float Slider::Clamp(float v) const {
  // The bounds may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  return v;
}

// Clamped on reading too, because value_ is stored raw until the slider is created.
float Slider::value() const { return Clamp(value_); }

// Before the slider wakes (content loading, copies) values are stored as given, so the order of
// fields does not matter; OnCreate clamps them quietly.
void Slider::Set(float v, bool notify) {
  if (!created()) {
    value_ = v;
    return;
  }
  float old = value_;
  value_ = Clamp(v);
  UpdateVisuals();
  if (notify && value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  if (v == min_) return;
  min_ = v;
  // The new bound may push the value: raising the minimum from 0 to 5 turns a value of 3 into 5
  // and raises the event.
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  if (v == max_) return;
  max_ = v;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  if (on == whole_) return;
  whole_ = on;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. Swapped ones work: from 10 to 0, a value of 8 gives -2 /
  // -10 = 0.2.
  if (max_ == min_) return 0.f;
  return std::clamp((value() - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f)); }

void Slider::OnCreate() {
  Control::OnCreate();
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::OnFrame() {
  Control::OnFrame();
  // Repeated each frame because direction and the rectangle references are plain fields that can
  // change without a call.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  float t = normalizedValue();
  if (RectLayout* fill = fillRect.Get()) {
    glm::vec2 lo(0.f), hi(1.f);
    // At t = 0.3 the fill covers 0..0.3, or 0.7..1 when reversed.
    if (reversed()) lo[a] = 1.f - t;
    else hi[a] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectLayout* handle = handleRect.Get()) {
    glm::vec2 lo(0.f), hi(1.f);
    // Both anchors meet at one point along the axis and span the parent across it.
    lo[a] = hi[a] = reversed() ? 1.f - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  RectLayout* track = nullptr;
  // The anchors are fractions of the parent, so the pointer is measured against that same
  // rectangle.
  if (RectLayout* h = handleRect.Get()) track = h->parent_rect();
  if (!track)
    if (RectLayout* f = fillRect.Get()) track = f->parent_rect();
  if (!track) track = RectLayout::Of(scene_object());
  UiRect r = track->ScreenRect();
  const int a = axis();
  float length = a == 0 ? r.width : r.height;
  // A collapsed track gives no fraction, so the value stays.
  if (length <= 0.f) return;
  float t = ((a == 0 ? screen.x - r.x : screen.y - r.y)) / length;
  if (reversed()) t = 1.f - t;
  // A pointer beyond the track's ends is clamped there and holds the bound.
  SetNormalizedValue(t);
}

void Slider::OnPointerPressed(PointerEvent& e) {
  Control::OnPointerPressed(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDragged(PointerEvent& e) {
  if (IsInteractable() && e.pressed) SetFromPointer(e.position);
}

ENGINE_REGISTER_COMPONENT(Slider)

}  // namespace engine
