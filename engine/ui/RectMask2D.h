#pragma once
// Clips the element's descendants to its rectangle, for drawing and for pointer hits.
#include "engine/scene/Component.h"

namespace engine {

class RectMask2D final : public Component {
  ENGINE_COMPONENT(RectMask2D)
 public:
  static void Reflect(Reflector<RectMask2D>&) {}
};

}  // namespace engine
