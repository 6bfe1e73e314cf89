#pragma once
// A coloured rectangle, optionally showing a built-in sprite (see UiSprites.h): whole (plain),
// nine-sliced (corners keep their size, edges and centre stretch) or partly filled.
#include <string>

#include "engine/ui/Drawable.h"

namespace engine {

struct UiSprite;

/// Plain: the sprite stretched over the rectangle; NineSlice: corners keep their size while edges
/// and centre stretch; Fill: the sprite cropped to a fraction of the rectangle.
enum class ImageType { Plain, NineSlice, Fill };
enum class FillMethod { Horizontal, Vertical };

class Image final : public Drawable {
  ENGINE_COMPONENT(Image)
 public:
  static void Reflect(Reflector<Image>& r);

  /// A built-in sprite name ("" is a flat colour).
  std::string sprite;
  ImageType type = ImageType::Plain;
  /// Fill images: the direction the picture is cropped along.
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Fraction shown by a Fill image, 0..1.
  float fill = 1.f;
  /// Horizontal: 0 from the left, 1 from the right; Vertical: 0 from the bottom, 1 from the top.
  int fillFrom = 0;
  /// Plain images keep the sprite's aspect ratio inside the rectangle.
  bool keepAspect = false;
  /// Scales a nine-sliced sprite's borders: 2 makes the corners half as large.
  float cornerDensity = 1.f;

  void Populate(const UiDrawContext& ctx) override;
  glm::vec2 PreferredSize(float width) const override;

 private:
  void AddPlain(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 color) const;
  void AddNineSlice(const UiDrawContext& ctx, const UiSprite& s, glm::vec4 color) const;
  void AddFill(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 color) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "Plain", "NineSlice", "Fill")
ENGINE_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical")
