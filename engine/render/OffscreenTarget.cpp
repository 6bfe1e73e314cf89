/*
 * Ties a drawable picture to one texture in the store for exactly as long as the object lives, and
 * lets content describe it by size alone. Loading and copying both make a fresh target, so pixels
 * and the drawn-frame count are not carried over.
 */
#include "engine/render/OffscreenTarget.h"

#include <algorithm>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(std::clamp(width, 1, 4096)), height_(std::clamp(height, 1, 4096)) {
  // The store is given the clamped size and a bare pointer to this object, which is why the class
  // cannot be copied and the destructor must release the texture.
  texture_ = TextureStore::RegisterTarget(this, width_, height_);
}

OffscreenTarget::~OffscreenTarget() {
  TextureStore::Release(texture_);
}

nlohmann::json FieldTraits<std::shared_ptr<OffscreenTarget>>::ToJson(
    const std::shared_ptr<OffscreenTarget>& t, const DumpContext&) {
  if (!t) return nullptr;
  return {{"width", t->width()}, {"height", t->height()}};
}

bool FieldTraits<std::shared_ptr<OffscreenTarget>>::FromJson(std::shared_ptr<OffscreenTarget>& t,
                                                             const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    t.reset();
    return true;
  }
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer())
    return detail::Fail(ctx, "expected {\"width\": pixels, \"height\": pixels} or null");
  int w = j["width"].get<int>(), h = j["height"].get<int>();
  // Content outside the range is refused here, where the constructor would clamp it; `t` keeps its
  // old target on failure.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
    return detail::Fail(ctx, "render texture size must be 1..4096");
  t = OffscreenTarget::Create(w, h);
  return true;
}

void FieldTraits<std::shared_ptr<OffscreenTarget>>::Copy(std::shared_ptr<OffscreenTarget>& dst,
                                                         const std::shared_ptr<OffscreenTarget>& src,
                                                         const CopyContext&) {
  dst = src ? OffscreenTarget::Create(src->width(), src->height()) : nullptr;
}

}  // namespace engine
