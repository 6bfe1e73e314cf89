#pragma once
// Turns the start of a touch on a scene object into the "OnPressed" message a mouse press would send.
#include "engine/scene/SceneObject.h"

namespace game {

class TouchToMouse : public engine::Component {
  ENGINE_COMPONENT(TouchToMouse)
 public:
  static void Reflect(engine::Reflector<TouchToMouse>&) {}
  void OnFrame() override;
};

}  // namespace game
