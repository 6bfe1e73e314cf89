#pragma once
// Sizes its element to its own minimum or preferred size (from its layout group or text), keeping
// the anchors; a scroll list's content grows with its rows this way.
#include "engine/scene/Component.h"

namespace engine {

class RectLayout;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class FitContent final : public Component {
  ENGINE_COMPONENT(FitContent)
 public:
  static void Reflect(Reflector<FitContent>& r);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Resizes the element now (the canvas layout pass calls this).
  void Apply(RectLayout& self) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FitMode, "Unconstrained", "MinSize", "PreferredSize")
