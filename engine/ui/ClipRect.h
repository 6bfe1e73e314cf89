#pragma once
// Clips the element's descendants to its rectangle, for drawing and for pointer hits.
#include "engine/scene/Component.h"

namespace engine {

class ClipRect final : public Component {
  ENGINE_COMPONENT(ClipRect)
 public:
  static void Reflect(Reflector<ClipRect>&) {}
};

}  // namespace engine
