/*
 * Collects the quads that graphics emit, attaching the clip rectangle and dropping those that
 * would not show, and combines a graphic's colours with its group opacity.
 */
#include "engine/ui/Drawable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void UiDrawContext::Add(UiQuad quad) const {
  quad.clip = clip;
  if (clip.z >= 0 && clip.w >= 0) {
    UiRect c{clip.x, clip.y, clip.z, clip.w};
    UiRect q{quad.rect.x, quad.rect.y, quad.rect.z, quad.rect.w};
    // Rotated quads skip this test, since their corners can reach beyond the unrotated rectangle.
    if (quad.rotation == 0 &&
        (q.x >= c.x + c.width || q.y >= c.y + c.height || q.x + q.width <= c.x || q.y + q.height <= c.y))
      return;
  }
  if (quad.color.a <= 0.f || quad.rect.z == 0.f || quad.rect.w == 0.f) return;
  out->push_back(quad);
}

RectLayout* Drawable::rect_layout() const {
  return RectLayout::Of(scene_object());
}

glm::vec4 Drawable::FinalColor(const UiDrawContext& ctx) const {
  glm::vec4 c = color * tint;
  c.a *= ctx.alpha;
  return c;
}

}  // namespace engine
