#pragma once
// The base of interactive elements (Button, Toggle, Slider, TextField): interactable, a target
// graphic whose colour follows the state (normal, highlighted under a pointer, pressed, selected,
// disabled) by multiplying it, fading over `fadeDuration` seconds of real time.
#include <glm/glm.hpp>
#include <set>

#include "engine/scene/Component.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Control : public Component,
                public PointerPressHandler,
                public PointerReleaseHandler,
                public PointerEnterHandler,
                public PointerLeaveHandler,
                public SelectHandler,
                public DeselectHandler {
 public:
  static const char* StaticTypeName() { return "Control"; }

  bool interactable = true;
  /// The graphic tinted by the state (its own graphic when not set).
  Ref<Drawable> tintTarget;
  glm::vec4 normalColor{1.f};
  glm::vec4 highlightedColor{1.18f, 1.18f, 1.18f, 1.f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 selectedColor{1.f};
  glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  /// Seconds of real time a colour change takes.
  float fadeDuration = 0.08f;

  /// Interactable, and no enclosing canvas group turns interaction off.
  bool IsInteractable() const;
  /// Whether a pointer is held down on it.
  bool IsPressed() const { return !pressing_.empty(); }
  /// Whether a pointer is over it.
  bool IsHighlighted() const { return !hovering_.empty(); }
  /// The colour multiplier of the current state.
  glm::vec4 StateColor() const;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  void OnPointerPressed(PointerEvent& e) override;
  void OnPointerReleased(PointerEvent& e) override;
  void OnPointerEntered(PointerEvent& e) override;
  void OnPointerLeft(PointerEvent& e) override;
  void OnSelected() override {}
  void OnDeselected() override {}

 protected:
  template <class T>
  static void ReflectControl(Reflector<T>& r) {
    r.Field("interactable", &Control::interactable)
        .Field("tintTarget", &Control::tintTarget)
        .Field("normalColor", &Control::normalColor)
        .Field("highlightedColor", &Control::highlightedColor)
        .Field("pressedColor", &Control::pressedColor)
        .Field("selectedColor", &Control::selectedColor)
        .Field("disabledColor", &Control::disabledColor)
        .Field("fadeDuration", &Control::fadeDuration);
  }
  /// Sets the target graphic's tint to the state colour at once.
  void SnapTint();

 private:
  std::set<int> hovering_, pressing_;
  glm::vec4 tint_{1.f};
};

}  // namespace engine
