#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider. The fill
// rectangle stretches from the start to the value and the handle sits at the value (both within
// their parents). onValueChanged is raised only when the value changes, also when set from code.
#include "engine/scene/Binding.h"
#include "engine/ui/Control.h"
#include "engine/ui/RectLayout.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Control, public DragHandler, public DragReadyHandler {
  ENGINE_COMPONENT(Slider)
 public:
  static void Reflect(Reflector<Slider>& r);

  Ref<RectLayout> fillRect;
  Ref<RectLayout> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Raised with the new value (float) when it changes.
  Event onValueChanged;

  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  /// Values are rounded to whole numbers.
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);

  float value() const;
  /// Clamps (and rounds), raising onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 between min and max.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnCreate() override;
  void OnFrame() override;
  void OnPointerPressed(PointerEvent& e) override;
  void OnDragged(PointerEvent& e) override;
  void OnDragReady(PointerEvent& e) override { e.useDragThreshold = false; }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);
  int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

  float min_ = 0.f, max_ = 1.f, value_ = 0.f;
  bool whole_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
