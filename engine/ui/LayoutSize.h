#pragma once
// Overrides what layout groups and size fitters read from an element; negative values leave the
// element's own sizes (from its layout group, text or sprite) in place.
#include "engine/scene/Component.h"

namespace engine {

class LayoutSize final : public Component {
  ENGINE_COMPONENT(LayoutSize)
 public:
  static void Reflect(Reflector<LayoutSize>& r);

  /// Layout groups skip this element.
  bool ignoreLayout = false;
  /// Canvas units.
  float minWidth = -1.f;
  float minHeight = -1.f;
  float preferredWidth = -1.f;
  float preferredHeight = -1.f;
  /// Relative share of the space left once every element has its preferred size.
  float flexibleWidth = -1.f;
  float flexibleHeight = -1.f;
};

}  // namespace engine
