/*
 * Ties a drawable picture's lifetime to a texture id: the constructor registers the object with
 * the TextureStore and the destructor releases the id. The field traits save just the size, so
 * loading or copying a field creates a fresh texture rather than carrying pixels over.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : width_(std::clamp(width, 1, 4096)), height_(std::clamp(height, 1, 4096)) {
  // The store is given this object's address, so the object must stay where it is; the header
  // deletes copying, which also rules out moving.
  texture_ = TextureStore::RegisterTarget(this, width_, height_);
}

RenderTexture::~RenderTexture() { TextureStore::Release(texture_); }

nlohmann::json FieldTraits<std::shared_ptr<RenderTexture>>::ToJson(const std::shared_ptr<RenderTexture>& t,
                                                                    const DumpContext&) {
  if (!t) return nullptr;
  return {{"width", t->width()}, {"height", t->height()}};
}

bool FieldTraits<std::shared_ptr<RenderTexture>>::FromJson(std::shared_ptr<RenderTexture>& t,
                                                           const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    t.reset();
    return true;
  }
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer())
    return detail::Fail(ctx, "expected {\"width\": pixels, \"height\": pixels} or null");
  int w = j["width"].get<int>(), h = j["height"].get<int>();
  // Content with a size out of range is refused here, while the constructor would quietly clamp
  // it.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return detail::Fail(ctx, "render texture size must be 1..4096");
  t = RenderTexture::Create(w, h);
  return true;
}

void FieldTraits<std::shared_ptr<RenderTexture>>::Copy(std::shared_ptr<RenderTexture>& dst,
                                                       const std::shared_ptr<RenderTexture>& src,
                                                       const CopyContext&) {
  // The size is taken over but not the pixels or the count of drawn frames.
  dst = src ? RenderTexture::Create(src->width(), src->height()) : nullptr;
}

}  // namespace engine
