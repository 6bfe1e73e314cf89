#pragma once
// A texture shown as it is: a camera's render texture, a generated picture, a picture file of the
// content or any TextureStore texture, through a texture rectangle.
#include <memory>
#include <string>

#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Drawable.h"

namespace engine {

class RawImage final : public Drawable {
  ENGINE_COMPONENT(RawImage)
 public:
  static void Reflect(Reflector<RawImage>& r);

  /// The part of the texture shown: x, y (bottom left) and width, height, in 0..1 of the texture.
  glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};
  /// A generated picture ("grid", "wood", "metal"), a built-in sprite name or a picture file under
  /// content/ ("pictures/Sunvale.png"), used when no texture was set from code.
  std::string textureName;

  /// The texture drawn (0: plain colour or `textureName`).
  TextureId texture() const;
  /// Shows a TextureStore texture.
  void SetTexture(TextureId texture);
  /// Shows a render texture (kept alive while shown), or nothing for null.
  void SetTexture(std::shared_ptr<OffscreenTarget> texture);

  void Populate(const UiDrawContext& ctx) override;

 private:
  TextureId texture_ = 0;
  std::shared_ptr<OffscreenTarget> offscreen_;
  std::string named_for_;
  TextureId named_ = 0;
};

}  // namespace engine
