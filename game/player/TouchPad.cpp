/*
 * Stores the latest drag movement with its frame number, so that a finger held still, which sends
 * no new drag, stops turning the view.
 */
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
  lastDragFrameNumber = Time::frame_count();
}

void TouchPad::PointerUp() {
  drag = false;
  x = y = 0;
}

namespace {
// After a drag in frame 100, frames 101 and 102 still count and 103 is stale.
bool Stale(bool dragging, long last_drag_frame) {
  return dragging && last_drag_frame < Time::frame_count() - 2;
}
}  // namespace

glm::vec2 TouchPad::delta() const { return Stale(drag, lastDragFrameNumber) ? glm::vec2(0.f) : glm::vec2(x, y); }

void TouchPad::OnFrame() {
  if (Stale(drag, lastDragFrameNumber)) x = y = 0;
}

}  // namespace game
