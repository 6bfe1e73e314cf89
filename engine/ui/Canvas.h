#pragma once
// The root of an interface: its descendants with RectLayouts are laid out, drawn over the 3D view
// in hierarchy order (a parent before its children, siblings in order) and receive pointer events.
// Root canvases draw in order of drawOrder (then creation order); a canvas under another canvas
// is an ordinary element of its parent's canvas. Enabled canvases on active objects are registered
// with the interface system, which draws and hit-tests the root ones.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace ui_internal {
class CanvasPasses;
}

/// How a root canvas maps canvas units to screen pixels: a fixed factor, or scaled so a layout made
/// for `designSize` keeps its proportions on any screen.
enum class CanvasScaling { FixedFactor, FitScreen };
/// How a screen-fitted canvas meets a screen whose shape differs from its design size: blending the
/// width's and the height's scale by `widthOrHeight`, or the smaller (Expand: everything shows) or
/// the larger of the two (Shrink: the screen is filled).
enum class ScreenFit { Blend, Expand, Shrink };

class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  static void Reflect(Reflector<Canvas>& r);
  Canvas();
  ~Canvas() override;
  void OnActivate() override;
  void OnDeactivate() override;

  /// Root canvases with a higher order draw later (on top) and are hit first.
  int drawOrder = 0;
  CanvasScaling scaling = CanvasScaling::FixedFactor;
  /// FixedFactor: screen pixels per canvas unit.
  float scaleFactor = 1.f;
  /// FitScreen: the screen size, in pixels, the layout was designed for.
  glm::vec2 designSize{1280.f, 720.f};
  ScreenFit screenFit = ScreenFit::Blend;
  /// Blend: 0 follows the width, 1 the height, 0.5 half-way (on a log scale).
  float widthOrHeight = 0.5f;
  /// Whether the canvas's elements take pointers (a canvas that only shows sets it false).
  bool takesPointers = true;

  /// Screen pixels per canvas unit for a screen of `screen` pixels, by this canvas's own scaling.
  float ComputeScale(glm::vec2 screen) const;
  /// Screen pixels per canvas unit now: the root canvas's scaling on the current screen.
  float ScaleFactor() const;
  /// Whether no ancestor carries a canvas.
  bool is_root() const;
  /// The outermost canvas this one belongs to (itself when root).
  Canvas* root_canvas() const;

  /// The screen size in pixels that canvases cover.
  static glm::vec2 ScreenSize();
  /// Runs layout (layout groups, size fitters) on every canvas now, as the frame does before
  /// pointer events and before drawing.
  static void LayOutNow();

 private:
  friend class ui_internal::CanvasPasses;
  /// The outermost canvas among the ancestors, or null; kept until the interface's structure changes.
  Canvas* OuterCanvas() const;

  /// Grows with creation order.
  unsigned long serial_ = 0;
  mutable Ref<Canvas> outer_;
  mutable unsigned long outer_version_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaling, "FixedFactor", "FitScreen")
ENGINE_ENUM_NAMES(engine::ScreenFit, "Blend", "Expand", "Shrink")
