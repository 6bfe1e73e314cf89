/*
 * Turns pointer events and the current selection into one colour multiplier for a target graphic.
 * The handlers record pointer ids in two sets, and StateColor works the state out from them on
 * demand, so no separate state value can fall out of step. Update eases the tint toward that
 * colour, while SnapTint jumps to it on enable.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (Transform* t = transform(); t; t = t->parent()) {
    for (const auto& c : t->game_object()->components()) {
      CanvasGroup* g = c->As<CanvasGroup>();
      if (!g || !g->enabled() || g->marked_for_destroy()) continue;
      if (!g->interactable) return false;
      // A group that allows interaction and ignores its parents ends the walk, so a blocking group
      // further up has no effect.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

glm::vec4 Selectable::StateColor() const {
  if (!IsInteractable()) return disabledColor;
  if (IsPressed()) return pressedColor;
  if (IsHighlighted()) return highlightedColor;
  if (EventSystem::currentSelectedGameObject() == game_object()) return selectedColor;
  return normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = game_object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
  // Ids left here would bring the element back pressed or highlighted, since OnEnable reads both
  // sets through StateColor.
  hovering_.clear();
  pressing_.clear();
  if (Graphic* g = targetGraphic.Get()) g->tint = glm::vec4(1.f);
}

void Selectable::SnapTint() {
  tint_ = StateColor();
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
}

void Selectable::Update() {
  glm::vec4 target = StateColor();
  float dt = Time::UnscaledDeltaTime();
  if (fadeDuration <= 0.f) {
    tint_ = target;
  } else {
    // With dt 0.016 and fadeDuration 0.08, k is 0.2: a fifth of the remaining gap closes, so the
    // steps shrink and the snap below ends the approach.
    float k = std::clamp(dt / fadeDuration, 0.f, 1.f);
    tint_ += (target - tint_) * k;
    if (glm::length(target - tint_) < 0.002f) tint_ = target;
  }
  if (Graphic* g = targetGraphic.Get()) g->tint = tint_;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable()) return;
  pressing_.insert(e.pointerId);
  EventSystem::SetSelectedGameObject(game_object());
}

void Selectable::OnPointerUp(PointerEventData& e) { pressing_.erase(e.pointerId); }
void Selectable::OnPointerEnter(PointerEventData& e) { hovering_.insert(e.pointerId); }
void Selectable::OnPointerExit(PointerEventData& e) { hovering_.erase(e.pointerId); }

}  // namespace engine
