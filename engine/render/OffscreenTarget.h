#pragma once
// A picture a camera draws into (seat cameras, pictures of templates). Its colour is a texture in
// the TextureStore, so an interface raw image shows it by `texture_id()`.
#include <memory>

#include "engine/core/FieldTraits.h"
#include "engine/render/TextureStore.h"

namespace engine {

class OffscreenTarget {
 public:
  /// Size in pixels, clamped to 1..4096.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  static std::shared_ptr<OffscreenTarget> Create(int width, int height) {
    return std::make_shared<OffscreenTarget>(width, height);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  /// The colour texture, for UiQuad::texture and raw images.
  TextureId texture_id() const { return texture_; }
  /// Frames drawn into it so far (0 until a renderer has drawn it).
  int frames_drawn() const { return frames_drawn_; }
  void MarkDrawn() { ++frames_drawn_; }

 private:
  int width_;
  int height_;
  TextureId texture_;
  int frames_drawn_ = 0;
};

/// In content a camera target is {"width": 256, "height": 256} or null. Clone gives each copy
/// its own texture of the same size, so copied seat cameras do not draw over each other.
template <>
struct FieldTraits<std::shared_ptr<OffscreenTarget>> {
  static const char* Kind() { return "offscreen target"; }
  static nlohmann::json ToJson(const std::shared_ptr<OffscreenTarget>& t, const DumpContext&);
  static bool FromJson(std::shared_ptr<OffscreenTarget>& t, const nlohmann::json& j, LoadContext& ctx);
  static void Copy(std::shared_ptr<OffscreenTarget>& dst, const std::shared_ptr<OffscreenTarget>& src,
                   const CopyContext&);
};

}  // namespace engine
