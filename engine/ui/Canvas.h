#pragma once
// The root of an interface: its descendants with RectTransforms are laid out, drawn over the 3D view
// in hierarchy order (a parent before its children, siblings in order) and receive pointer events.
// Root canvases draw in order of sortingOrder (then creation order); a canvas under another canvas
// is an ordinary element of its parent's canvas. Enabled canvases on active objects are registered
// with the interface system, which draws and hit-tests the root ones.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace ui_internal {
class CanvasPasses;
}

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  static void Reflect(Reflector<Canvas>& r);
  Canvas();
  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Only screen overlays are drawn; the other modes draw as overlays too.
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Root canvases with a higher order draw later (on top) and are hit first.
  int sortingOrder = 0;
  /// Screen pixels per canvas unit when there is no enabled CanvasScaler.
  float scaleFactor = 1.f;

  /// Screen pixels per canvas unit: the CanvasScaler's result, else `scaleFactor` (the root
  /// canvas's for a nested one).
  float ScaleFactor() const;
  /// Whether no ancestor carries a canvas.
  bool isRootCanvas() const;
  /// The outermost canvas this one belongs to (itself when root).
  Canvas* rootCanvas() const;

  /// The screen size in pixels that canvases cover.
  static glm::vec2 ScreenSize();
  /// Runs layout (layout groups, size fitters) on every canvas now, as the frame does before
  /// pointer events and before drawing.
  static void ForceUpdateCanvases();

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

ENGINE_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
