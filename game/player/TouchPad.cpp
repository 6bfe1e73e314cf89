#include "game/player/TouchPad.h"

#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(TouchPad)

void TouchPad::Reflect(Reflector<TouchPad>& r) {
  r.Field("x", &TouchPad::x).Field("y", &TouchPad::y).Field("drag", &TouchPad::drag);
}

void TouchPad::PointerDown(glm::vec2 delta) {
  drag = true;
  Drag(delta);
}

void TouchPad::Drag(glm::vec2 delta) {
  drag = true;
  x = delta.x;
  y = delta.y;
  lastDragFrameNumber = Time::FrameCount();
}

void TouchPad::PointerUp() {
  drag = false;
  x = y = 0;
}

void TouchPad::Update() {
  if (drag && lastDragFrameNumber < Time::FrameCount() - 2) x = y = 0;
}

}  // namespace game
