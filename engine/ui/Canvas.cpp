/*
 * Works out how many screen pixels a canvas unit covers and which canvas is the outermost. Nested
 * canvases take their scale from that root, found by walking up the parents and cached against the
 * interface system's structure version. Activation and deactivation add and remove the canvas
 * there.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/host/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/internal/UiSystem.h"

namespace engine {

void Canvas::Reflect(Reflector<Canvas>& r) {
  r.Field("drawOrder", &Canvas::drawOrder)
      .Field("scaling", &Canvas::scaling)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("designSize", &Canvas::designSize)
      .Field("screenFit", &Canvas::screenFit)
      .Field("widthOrHeight", &Canvas::widthOrHeight)
      .Field("takesPointers", &Canvas::takesPointers);
}

float Canvas::ComputeScale(glm::vec2 screen) const {
  if (scaling == CanvasScaling::FixedFactor) return scaleFactor > 0 ? scaleFactor : 1.f;
  // Guards the divisions and logarithms below against sizes that are zero or negative.
  if (designSize.x <= 0 || designSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  float sx = screen.x / designSize.x, sy = screen.y / designSize.y;
  switch (screenFit) {
    case ScreenFit::Expand:
      return std::min(sx, sy);
    case ScreenFit::Shrink:
      return std::max(sx, sy);
    case ScreenFit::Blend:
      break;
  }
  float t = std::clamp(widthOrHeight, 0.f, 1.f);
  // Blending logarithms keeps opposite ratios balanced: sx = 2 and sy = 0.5 at t = 0.5 give
  // exp2(0) = 1, where a plain average would give 1.25.
  return std::exp2(std::log2(sx) * (1.f - t) + std::log2(sy) * t);
}

float Canvas::ScaleFactor() const {
  const Canvas* root = root_canvas();
  if (root != this) return root->ScaleFactor();
  return ComputeScale(ScreenSize());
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

void Canvas::OnActivate() {
  ui_internal::UiSystem::Get().AddCanvas(*this);
}
void Canvas::OnDeactivate() {
  ui_internal::UiSystem::Get().RemoveCanvas(*this);
}

Canvas* Canvas::OuterCanvas() const {
  const unsigned long version = ui_internal::UiSystem::Get().structure_version();
  Canvas* outer = outer_.Get();
  // A cached canvas awaiting destruction also forces a new search, even if the version has not
  // moved.
  if (outer_version_ != version || (outer && outer->marked_for_destroy())) {
    outer = nullptr;
    // The walk does not stop at the first canvas found, so the last one assigned is the outermost.
    for (Transform* t = transform()->parent(); t; t = t->parent())
      if (Canvas* c = t->scene_object()->Get<Canvas>()) outer = c;
    outer_ = outer;
    outer_version_ = version;
  }
  return outer;
}

bool Canvas::is_root() const {
  return !OuterCanvas();
}

Canvas* Canvas::root_canvas() const {
  Canvas* outer = OuterCanvas();
  return outer ? outer : const_cast<Canvas*>(this);
}

glm::vec2 Canvas::ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

void Canvas::LayOutNow() {
  ui_internal::UiSystem::Get().passes().Refresh(true);
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
