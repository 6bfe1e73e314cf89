#pragma once
// Scales a root canvas with the screen: a layout made for `referenceResolution` keeps its
// proportions on any window, matching width and height by `matchWidthOrHeight`.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
  ENGINE_COMPONENT(CanvasScaler)
 public:
  static void Reflect(Reflector<CanvasScaler>& r);

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Screen pixels per canvas unit in ConstantPixelSize mode.
  float scaleFactor = 1.f;
  /// The screen size, in pixels, the layout was designed for.
  glm::vec2 referenceResolution{1280.f, 720.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 follows the width, 1 the height, 0.5 half-way (on a log scale).
  float matchWidthOrHeight = 0.5f;

  /// Screen pixels per canvas unit for a screen of `screen` pixels.
  float ComputeScale(glm::vec2 screen) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
ENGINE_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
