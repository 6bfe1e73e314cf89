/*
 * Gives graphics their rectangle lookup, final colour and quad output. Add stamps the context's
 * clip on each quad and drops invisible ones before appending.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiDrawContext::Add(UiQuad quad) const {
  quad.clip = clip;
  if (clip.z >= 0 && clip.w >= 0) {
    UiRect c{clip.x, clip.y, clip.z, clip.w};
    UiRect q{quad.rect.x, quad.rect.y, quad.rect.z, quad.rect.w};
    // Rotated quads skip this test, since their unrotated rectangle does not bound what they
    // cover.
    if (quad.rotation == 0 && (q.x >= c.x + c.width || q.y >= c.y + c.height || q.x + q.width <= c.x ||
                               q.y + q.height <= c.y))
      return;
  }
  if (quad.color.a <= 0.f || quad.rect.z == 0.f || quad.rect.w == 0.f) return;
  out->push_back(quad);
}

RectTransform* Graphic::rect_transform() const { return RectTransform::Of(game_object()); }

glm::vec4 Graphic::FinalColor(const UiDrawContext& ctx) const {
  glm::vec4 c = color * tint;
  c.a *= ctx.alpha;
  return c;
}

}  // namespace engine
