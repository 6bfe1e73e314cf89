#pragma once
// The base of interactive elements (Button, Toggle, Slider, InputField): interactable, a target
// graphic whose colour follows the state (normal, highlighted under a pointer, pressed, selected,
// disabled) by multiplying it, fading over `fadeDuration` seconds of real time.
#include <glm/glm.hpp>
#include <set>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  static const char* StaticTypeName() { return "Selectable"; }

  bool interactable = true;
  /// The graphic tinted by the state (its own graphic when not set).
  Ref<Graphic> targetGraphic;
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

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  template <class T>
  static void ReflectSelectable(Reflector<T>& r) {
    r.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("selectedColor", &Selectable::selectedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("fadeDuration", &Selectable::fadeDuration);
  }
  /// Sets the target graphic's tint to the state colour at once.
  void SnapTint();

 private:
  std::set<int> hovering_, pressing_;
  glm::vec4 tint_{1.f};
};

}  // namespace engine
