#pragma once
// A banner advertisement of the mediation SDK: made by a manager, placed, shown and hidden, and
// released when it is no longer wanted.
#include "engine/core/FieldTraits.h"

namespace engine {

/// Where a banner sits on the screen.
enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  BottomCenter,
  BottomRight
};

/// The size a banner asks for.
enum class BannerSize {
  /// As wide as the screen allows, with the height the SDK picks for that width.
  Adaptive
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::BannerPosition, "TopLeft", "TopCenter", "TopRight", "Left", "Center", "Right",
                  "BottomLeft", "BottomCenter", "BottomRight")
ENGINE_ENUM_NAMES(engine::BannerSize, "Adaptive")

namespace engine {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetPosition(BannerPosition position) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Frees the banner; the view does nothing afterwards.
  virtual void Release() = 0;
};

}  // namespace engine
