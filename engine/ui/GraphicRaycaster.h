#pragma once
// Optional on a root canvas: disabling it stops the canvas taking pointers (canvases without one
// take pointers too).
#include "engine/scene/Component.h"

namespace engine {

class GraphicRaycaster final : public Component {
  ENGINE_COMPONENT(GraphicRaycaster)
 public:
  static void Reflect(Reflector<GraphicRaycaster>&) {}
};

}  // namespace engine
