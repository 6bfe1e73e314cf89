/*
 * Tracks which pointers hover over and press an interactive element, and fades its graphic towards
 * the colour of the resulting state. Pointer events only update the sets and the selection;
 * OnFrame reads them and moves the tint.
 */
#include "engine/ui/Control.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Pointers.h"

namespace engine {

bool Control::IsInteractable() const {
  if (!interactable) return false;
  for (Transform* t = transform(); t; t = t->parent()) {
    for (const auto& c : t->scene_object()->components()) {
      GroupAlpha* g = c->As<GroupAlpha>();
      if (!g || !g->enabled() || g->marked_for_destroy()) continue;
      // A group's own switch is tested before ignoreOuterGroups, which only shields the control
      // from groups further up.
      if (!g->interactable) return false;
      if (g->ignoreOuterGroups) return true;
    }
  }
  return true;
}

glm::vec4 Control::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  // The order sets priority: a pressed control is usually hovered and selected too, yet shows the
  // pressed colour.
  if (IsPressed()) return pressedColor;
  if (IsHighlighted()) return highlightedColor;
  if (Pointers::Selected() == scene_object()) return selectedColor;
  return normalColor;
}

void Control::OnCreate() {
  if (!tintTarget) tintTarget = scene_object()->Get<Drawable>();
}

void Control::OnActivate() {
  SnapTint();
}

void Control::OnDeactivate() {
  // Pointers held at this moment are forgotten, so the control does not come back looking pressed.
  hovering_.clear();
  pressing_.clear();
  if (Drawable* g = tintTarget.Get()) g->tint = glm::vec4(1.f);
}

void Control::SnapTint() {
  tint_ = StateColor();
  if (Drawable* g = tintTarget.Get()) g->tint = tint_;
}

void Control::OnFrame() {
  glm::vec4 target = StateColor();
  float dt = Time::unscaled_frame();
  if (fadeDuration <= 0.f) {
    tint_ = target;
  } else {
    // Each frame covers a share of the remaining distance: 0.016 s with a 0.08 s fade moves 20%.
    // The clamp stops a long frame overshooting.
    float k = std::clamp(dt / fadeDuration, 0.f, 1.f);
    tint_ += (target - tint_) * k;
    // Shrinking steps would never quite arrive, so the last bit is snapped.
    if (glm::length(target - tint_) < 0.002f) tint_ = target;
  }
  if (Drawable* g = tintTarget.Get()) g->tint = tint_;
}

void Control::OnPointerPressed(PointerEvent& e) {
  if (!IsInteractable()) return;
  pressing_.insert(e.pointer);
  Pointers::Select(scene_object());
}

void Control::OnPointerReleased(PointerEvent& e) {
  pressing_.erase(e.pointer);
}
void Control::OnPointerEntered(PointerEvent& e) {
  hovering_.insert(e.pointer);
}
void Control::OnPointerLeft(PointerEvent& e) {
  hovering_.erase(e.pointer);
}

}  // namespace engine
