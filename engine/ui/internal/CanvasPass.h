#pragma once
// The per-frame walk over the canvases: layout, then the list of graphics in drawing order with
// their screen rectangles, clip rectangles and group state, which drawing and raycasts read.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Canvas;
class Graphic;
class GameObject;
}  // namespace engine

namespace engine::ui_internal {

struct UiElement {
  Ref<Graphic> graphic;
  UiRect rect;
  glm::vec2 scale{1.f};
  /// Clip rectangle (when `clipped`).
  UiRect clip;
  bool clipped = false;
  float alpha = 1.f;
  bool blocks_raycasts = true;
  /// False for a Mask's own graphic with showMaskGraphic off.
  bool visible = true;
};

struct CanvasPass {
  Ref<Canvas> canvas;
  bool raycasts = true;
  std::vector<UiElement> elements;
};

/// Layout groups, size fitters and Transform sync for every root canvas.
void LayoutCanvases();
/// Rebuilds the element lists of the root canvases, in drawing order.
const std::vector<CanvasPass>& BuildPasses();
/// The lists of the last build.
const std::vector<CanvasPass>& LastPasses();
/// The graphics under a screen point, topmost first, from the last build.
std::vector<GameObject*> RaycastAll(glm::vec2 screen);
/// Every visible graphic's quads, in drawing order.
void Draw(std::vector<UiQuad>& out);

}  // namespace engine::ui_internal
