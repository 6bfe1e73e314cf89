/*
 * Turns a screen size into the number of screen pixels per canvas unit, from either a fixed factor
 * or the ratio to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Reflect(Reflector<CanvasScaler>& r) {
  r.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ComputeScale(glm::vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  // A zero or negative size would break the divisions and logarithms below, so the scale falls
  // back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float t = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Averaging logarithms weighs ratios evenly: with sx 2, sy 1 and t 0.5 the result is 2^0.5,
  // about 1.41, where Expand gives 1 and Shrink 2.
  return std::exp2(std::log2(sx) * (1.f - t) + std::log2(sy) * t);
}

ENGINE_REGISTER_COMPONENT(CanvasScaler)

}  // namespace engine
