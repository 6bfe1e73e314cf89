#pragma once
// The rectangle of an interface element, beside the object's Transform.
//
// Layout lives here: anchors (fractions of the parent's rectangle), pivot, offset and
// sizeOffset (canvas units) give the element's rectangle inside its parent's. The canvas pass then
// writes the result into the Transform so the two agree: a child's local position is its pivot's
// offset from the parent's pivot in canvas units, and a root canvas sits at the screen centre with
// the canvas scale factor as its local scale, so `transform()->position()` of an element is its pivot
// in screen pixels. Moving the Transform from code moves offset by the same amount at the
// next pass, also for an element shown in the same frame. The Transform's local scale
// (x, y) scales the element and its children; rotation is not used by interface layout. Content
// "position" values of interface objects are overwritten.
//
// Screen space: pixels, origin at the bottom left of the window, y up (as Input).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
namespace ui_internal {
struct ScreenFrame;
}

class RectLayout final : public Component {
  ENGINE_COMPONENT(RectLayout)
 public:
  static void Reflect(Reflector<RectLayout>& r);

  /// Lower-left anchor as fractions of the parent's rectangle (0..1 each).
  glm::vec2 anchorMin{0.5f};
  /// Upper-right anchor as fractions of the parent's rectangle.
  glm::vec2 anchorMax{0.5f};
  /// The point the element is positioned and scaled about, as fractions of its own rectangle.
  glm::vec2 pivot{0.5f};
  /// Offset of the pivot from the anchors' reference point, canvas units.
  glm::vec2 offset{0.f};
  /// Size minus the anchors' span of the parent, canvas units (the size when the anchors meet).
  glm::vec2 sizeOffset{100.f};

  /// Lower-left corner relative to the lower-left anchor, canvas units.
  glm::vec2 cornerMin() const;
  void SetCornerMin(glm::vec2 value);
  /// Upper-right corner relative to the upper-right anchor, canvas units.
  glm::vec2 cornerMax() const;
  void SetCornerMax(glm::vec2 value);

  /// The rectangle in its own space: x, y of the lower-left corner relative to the pivot, and size,
  /// canvas units.
  UiRect rect() const;
  /// Width and height in canvas units.
  glm::vec2 size() const;
  /// Sets the size along one axis (0 x, 1 y) keeping the anchors.
  void SetSizeKeepingAnchors(int axis, float size);
  /// Anchors at both corners of the parent and no offsets: fills the parent.
  void Stretch();

  /// The four corners in screen pixels: bottom left, top left, top right, bottom right (z 0).
  void ScreenCorners(glm::vec3 corners[4]) const;
  /// The rectangle in screen pixels.
  UiRect ScreenRect() const;
  /// Screen pixels per canvas unit along x and y (canvas scale times local scales).
  glm::vec2 ScreenScale() const;
  /// The pivot in screen pixels.
  glm::vec2 ScreenPivot() const;
  /// A screen point in the element's own space (relative to the pivot, canvas units).
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  /// Whether a screen point lies inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 screen) const;

  /// The parent object's RectLayout, or null.
  RectLayout* parent_rect() const;
  /// The pivot's offset from the parent's pivot, canvas units of the parent.
  glm::vec2 LocalPositionInParent() const;

  /// The element's RectLayout; one filling the parent is added when it has none.
  static RectLayout* Of(SceneObject* object);

  /// Puts the Transform where the layout says (taking over a move made while it was hidden), so a
  /// move made right after it is shown is kept too.
  void OnActivate() override;
  /// Writes the layout result into the Transform, first taking over moves made there by code.
  void SyncTransform();
  /// The same for an element that is not a root canvas, given its parent's own rectangle (the
  /// canvas pass knows it from walking down).
  void SyncTransform(const UiRect& parent_rect);

 private:
  /// The canvas on this object when it is a root canvas, else null (the canvas is looked up again
  /// only when the interface's structure changed).
  Canvas* OwnRootCanvas() const;
  ui_internal::ScreenFrame Frame() const;
  glm::vec2 PositionIn(const UiRect& parent_rect) const;
  void TakeOverTransformMove();
  void WriteLocalPosition(glm::vec2 wanted);

  glm::vec2 written_local_{0.f};
  bool written_ = false;
  // The Canvas on this object, as of the interface structure version beside it.
  mutable Ref<Canvas> own_canvas_;
  mutable unsigned long own_canvas_version_ = 0;
};

}  // namespace engine
