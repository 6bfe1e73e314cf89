#include "engine/ui/Canvas.h"

#include "engine/host/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/internal/CanvasPass.h"

namespace engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleFactor", &Canvas::scaleFactor);
}

float Canvas::ScaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->ScaleFactor();
  if (auto* scaler = game_object()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ComputeScale(ScreenSize());
  return scaleFactor > 0 ? scaleFactor : 1.f;
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->game_object()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* c = t->game_object()->GetComponent<Canvas>()) root = c;
  return root;
}

glm::vec2 Canvas::ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

void Canvas::ForceUpdateCanvases() { ui_internal::LayoutCanvases(); }

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
