#pragma once
// Turns the start of a touch on a scene object into the "OnMouseDown" message a mouse press would send.
#include "engine/scene/GameObject.h"

namespace game {

class TouchToMouse : public engine::Component {
  ENGINE_COMPONENT(TouchToMouse)
 public:
  static void Reflect(engine::Reflector<TouchToMouse>&) {}
  void Update() override;
};

}  // namespace game
