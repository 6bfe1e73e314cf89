#pragma once
// Sizes its element to its own minimum or preferred size (from its layout group or text), keeping
// the anchors; a scroll list's content grows with its rows this way.
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter final : public Component {
  ENGINE_COMPONENT(ContentSizeFitter)
 public:
  static void Reflect(Reflector<ContentSizeFitter>& r);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Resizes the element now (the canvas layout pass calls this).
  void Apply(RectTransform& self) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::FitMode, "Unconstrained", "MinSize", "PreferredSize")
