#pragma once
// The base of everything an interface draws (Image, RawImage, Text). A graphic on an element under a
// canvas is drawn in hierarchy order and, with `takesPointer`, is what pointers hit.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/UiBatch.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectLayout;

/// Where and how a graphic draws this frame.
struct UiDrawContext {
  /// The element's rectangle in screen pixels.
  UiRect rect;
  /// Screen pixels per canvas unit along x and y.
  glm::vec2 scale{1.f};
  /// The clip rectangle in UiQuad form (a negative width means none).
  glm::vec4 clip{0.f, 0.f, -1.f, -1.f};
  /// Opacity from enclosing canvas groups, 0..1.
  float alpha = 1.f;
  std::vector<UiQuad>* out = nullptr;

  /// Adds a quad with this context's clip rectangle; quads wholly outside the clip are dropped.
  void Add(UiQuad quad) const;
};

class Drawable : public Component {
 public:
  static const char* StaticTypeName() { return "Drawable"; }

  /// sRGB colour and alpha multiplying what is drawn.
  glm::vec4 color{1.f};
  /// Whether pointers hit this graphic (and stop at it).
  bool takesPointer = true;
  /// Colour multiplier of a selectable's transition (run-time only).
  glm::vec4 tint{1.f};

  /// The element's rectangle (added, filling the parent, when missing).
  RectLayout* rect_layout() const;
  /// color × tint × the context's alpha.
  glm::vec4 FinalColor(const UiDrawContext& ctx) const;
  /// Appends this frame's quads.
  virtual void Populate(const UiDrawContext& ctx) = 0;
  /// Preferred width and height in canvas units for layout, negative where the graphic has none;
  /// `width` is the width available (for wrapped text).
  virtual glm::vec2 PreferredSize(float /*width*/) const { return {-1.f, -1.f}; }
  /// Whether a screen point (inside the rectangle) counts as a hit.
  virtual bool HitTest(glm::vec2 /*screen*/) const { return true; }

 protected:
  template <class T>
  static void ReflectDrawable(Reflector<T>& r) {
    r.Field("color", &Drawable::color).Field("takesPointer", &Drawable::takesPointer);
  }
};

}  // namespace engine
