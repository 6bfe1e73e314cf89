/*
 * Turns an image into coloured quads for the drawing context. Populate looks up the sprite, works
 * out the final colour and hands both to one of three builders: a fill crop, a nine-slice or a
 * single plain quad. A quad without a sprite gets texture 0.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/UiSprites.h"

namespace engine {

void Image::Reflect(Reflector<Image>& r) {
  ReflectDrawable(r);
  r.Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fill", &Image::fill)
      .Field("fillFrom", &Image::fillFrom)
      .Field("keepAspect", &Image::keepAspect)
      .Field("cornerDensity", &Image::cornerDensity);
}

void Image::Populate(const UiDrawContext& ctx) {
  const UiSprite* s = UiSprites::Find(sprite);
  glm::vec4 c = FinalColor(ctx);
  if (type == ImageType::Fill) return AddFill(ctx, s, c);
  // A missing sprite, or one without borders, has nothing to slice and is drawn plain.
  if (type == ImageType::NineSlice && s && s->border != glm::vec4(0.f)) return AddNineSlice(ctx, *s, c);
  AddPlain(ctx, s, c);
}

void Image::AddPlain(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 c) const {
  UiQuad q;
  q.rect = {ctx.rect.x, ctx.rect.y, ctx.rect.width, ctx.rect.height};
  if (keepAspect && s && s->size.x > 0 && s->size.y > 0) {
    float aspect = float(s->size.x) / float(s->size.y);
    float w = ctx.rect.width, h = ctx.rect.height;
    // The tighter side sets the size: a square sprite in a 200 by 100 rectangle becomes 100 by
    // 100, moved 50 in from the left.
    if (w / std::max(h, 1e-6f) > aspect) w = h * aspect;
    else h = w / aspect;
    q.rect = {ctx.rect.x + (ctx.rect.width - w) * 0.5f, ctx.rect.y + (ctx.rect.height - h) * 0.5f, w, h};
  }
  q.color = c;
  q.texture = s ? s->texture : 0;
  ctx.Add(q);
}

void Image::AddNineSlice(const UiDrawContext& ctx, const UiSprite& s, glm::vec4 c) const {
  // Borders on screen: texels / (texels per unit × multiplier) × pixels per unit; shrunk evenly when
  // the rectangle is smaller than both borders together.
  float ppu = s.pixelsPerUnit * std::max(cornerDensity, 0.01f);
  glm::vec4 b = s.border / ppu;
  b.x *= ctx.scale.x;
  b.z *= ctx.scale.x;
  b.y *= ctx.scale.y;
  b.w *= ctx.scale.y;
  const UiRect& r = ctx.rect;
  if (b.x + b.z > r.width && b.x + b.z > 0) {
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no centre.
    float k = r.width / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > r.height && b.y + b.w > 0) {
    float k = r.height / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
  float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
  // Texture cuts use the unscaled border, so a corner shows the same texels at whatever size it is
  // drawn.
  float us[4] = {0.f, s.border.x / s.size.x, 1.f - s.border.z / s.size.x, 1.f};
  float vs[4] = {0.f, s.border.y / s.size.y, 1.f - s.border.w / s.size.y, 1.f};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
      // Drops slices with no area, such as the centre once the borders meet.
      if (w <= 0.f || h <= 0.f) continue;
      UiQuad q;
      q.rect = {xs[i], ys[j], w, h};
      q.uv = {us[i], vs[j], us[i + 1], vs[j + 1]};
      q.color = c;
      q.texture = s.texture;
      ctx.Add(q);
    }
  }
}

void Image::AddFill(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 c) const {
  float f = std::clamp(fill, 0.f, 1.f);
  if (f <= 0.f) return;
  UiQuad q;
  q.color = c;
  q.texture = s ? s->texture : 0;
  const UiRect& r = ctx.rect;
  if (fillMethod == FillMethod::Vertical) {
    float h = r.height * f;
    bool from_top = fillFrom == 1;
    q.rect = {r.x, from_top ? r.y + r.height - h : r.y, r.width, h};
    q.uv = from_top ? glm::vec4(0.f, 1.f - f, 1.f, 1.f) : glm::vec4(0.f, 0.f, 1.f, f);
  } else {
    // Rectangle and texture are cropped by the same fraction, so the picture is cut, not squeezed:
    // a quarter of 100 from the right covers 75 to 100 and u 0.75 to 1.
    float w = r.width * f;
    bool from_right = fillFrom == 1;
    q.rect = {from_right ? r.x + r.width - w : r.x, r.y, w, r.height};
    q.uv = from_right ? glm::vec4(1.f - f, 0.f, 1.f, 1.f) : glm::vec4(0.f, 0.f, f, 1.f);
  }
  ctx.Add(q);
}

// Only a plain image with a textured sprite reports a size, its texels divided by pixelsPerUnit;
// otherwise both axes are -1. The width argument has no effect.
glm::vec2 Image::PreferredSize(float) const {
  const UiSprite* s = type == ImageType::Plain ? UiSprites::Find(sprite) : nullptr;
  if (!s || !s->texture) return {-1.f, -1.f};
  return glm::vec2(s->size) / s->pixelsPerUnit;
}

ENGINE_REGISTER_COMPONENT(Image)

}  // namespace engine
