#pragma once
// A coloured rectangle, optionally showing a built-in sprite (see UiSprites.h): whole (simple),
// nine-sliced (corners keep their size, edges and centre stretch) or partly filled.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct UiSprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  static void Reflect(Reflector<Image>& r);

  /// A built-in sprite name ("" is a flat colour).
  std::string sprite;
  /// Tiled draws as Sliced.
  ImageType type = ImageType::Simple;
  /// Filled images: Horizontal and Vertical crop the picture; the radial methods crop along the
  /// horizontal.
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Fraction shown by a filled image, 0..1.
  float fillAmount = 1.f;
  /// Horizontal: 0 from the left, 1 from the right; Vertical: 0 from the bottom, 1 from the top.
  int fillOrigin = 0;
  /// Simple images keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  /// Scales a sliced sprite's borders: 2 makes the corners half as large.
  float pixelsPerUnitMultiplier = 1.f;

  void Populate(const UiDrawContext& ctx) override;
  glm::vec2 PreferredSize(float width) const override;

 private:
  void AddSimple(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 color) const;
  void AddSliced(const UiDrawContext& ctx, const UiSprite& s, glm::vec4 color) const;
  void AddFilled(const UiDrawContext& ctx, const UiSprite* s, glm::vec4 color) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Tiled", "Filled")
ENGINE_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
