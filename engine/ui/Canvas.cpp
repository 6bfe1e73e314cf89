/*
 * Keeps canvases registered with UiSystem while they are enabled and works out which canvas
 * governs a nested one. Creation and destruction announce a structure change, and the version
 * number of that structure tells OuterCanvas when its cached answer is out of date. Root lookup
 * and scale both build on OuterCanvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/host/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::ScaleFactor() const {
  const Canvas* root = rootCanvas();
  // A nested canvas takes the root's scale; its own scaler and scaleFactor are not consulted.
  if (root != this) return root->ScaleFactor();
  if (auto* scaler = game_object()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScale(ScreenSize());
  // Used without an enabled scaler; zero or a negative value counts as 1.
  return scaleFactor > 0 ? scaleFactor : 1.f;
}

Canvas::Canvas() {
  ui_internal::UiSystem& ui = ui_internal::UiSystem::Get();
  serial_ = ui.NextCanvasSerial();
  ui.StructureChanged();
}

Canvas::~Canvas() {
  ui_internal::UiSystem& ui = ui_internal::UiSystem::Get();
  ui.RemoveCanvas(*this);
  ui.StructureChanged();
}

void Canvas::OnEnable() { ui_internal::UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() { ui_internal::UiSystem::Get().RemoveCanvas(*this); }

Canvas* Canvas::OuterCanvas() const {
  const unsigned long version = ui_internal::UiSystem::Get().structure_version();
  Canvas* outer = outer_.Get();
  // Finding no outer canvas is cached too. A cached canvas marked for destruction forces a new
  // search even if the version is unchanged.
  if (outer_version_ != version || (outer && outer->marked_for_destroy())) {
    outer = nullptr;
    // The walk goes on to the top, so the outermost canvas wins, not the nearest.
    for (Transform* t = transform()->parent(); t; t = t->parent())
      if (Canvas* c = t->game_object()->GetComponent<Canvas>()) outer = c;
    outer_ = outer;
    outer_version_ = version;
  }
  return outer;
}

bool Canvas::isRootCanvas() const { return !OuterCanvas(); }

Canvas* Canvas::rootCanvas() const {
  Canvas* outer = OuterCanvas();
  return outer ? outer : const_cast<Canvas*>(this);
}

glm::vec2 Canvas::ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

void Canvas::ForceUpdateCanvases() { ui_internal::UiSystem::Get().passes().Refresh(true); }

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
