/*
 * Draws one quad over the element's rectangle, taking its texture from the render target if there
 * is one, else from the texture set by code, else from `textureName`.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Pictures.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/UiSprites.h"

namespace engine {

void RawImage::Reflect(Reflector<RawImage>& r) {
  ReflectDrawable(r);
  r.Field("uvRect", &RawImage::uvRect).Field("textureName", &RawImage::textureName);
}

TextureId RawImage::texture() const {
  if (offscreen_) return offscreen_->texture_id();
  if (texture_) return texture_;
  if (textureName.empty()) return 0;
  // The name is remembered before it is resolved, so one that yields nothing stays at 0 and is not
  // looked up again on each draw until it changes.
  if (named_for_ != textureName) {
    auto* self = const_cast<RawImage*>(this);
    self->named_for_ = textureName;
    self->named_ = 0;
    if (Pictures::IsPictureName(textureName)) {
      self->named_ = Pictures::Load(textureName);
      return named_;
    }
    std::vector<uint8_t> px = ProceduralTextures::Generate(textureName, 256);
    if (!px.empty()) self->named_ = TextureStore::Create(256, 256, px.data());
    else if (const UiSprite* s = UiSprites::Find(textureName)) self->named_ = s->texture;
  }
  return named_;
}

void RawImage::SetTexture(TextureId texture) {
  texture_ = texture;
  offscreen_.reset();
}

// Each setter clears the other source, so a null target falls back to `textureName`.
void RawImage::SetTexture(std::shared_ptr<OffscreenTarget> texture) {
  offscreen_ = std::move(texture);
  texture_ = 0;
}

void RawImage::Populate(const UiDrawContext& ctx) {
  UiQuad q;
  q.rect = {ctx.rect.x, ctx.rect.y, ctx.rect.width, ctx.rect.height};
  // Turns origin and size into two corners: (0.25, 0.5, 0.5, 0.25) becomes (0.25, 0.5) to (0.75,
  // 0.75).
  q.uv = {uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  q.color = FinalColor(ctx);
  q.texture = texture();
  ctx.Add(q);
}

ENGINE_REGISTER_COMPONENT(RawImage)

}  // namespace engine
