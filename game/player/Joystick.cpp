/*
 * Turns pointer events into a direction for the input manager. A press or drag moves the knob at
 * once; a release zeroes the direction at once but leaves the picture to the next OnFrame.
 */
#include "game/player/Joystick.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Joystick)

void Joystick::Reflect(Reflector<Joystick>& r) {
  r.Field("auto", &Joystick::auto_)
      .Field("joydelta", &Joystick::joydelta)
      .Field("radius", &Joystick::radius)
      .Field("JoyModel", &Joystick::JoyModel)
      .Field("startpos", &Joystick::startpos);
}

void Joystick::OnStart() {
  startpos = transform()->position();
}

void Joystick::PointerDown(glm::vec2 p) {
  if (auto_) startpos = {p.x, p.y, 0};
  if (JoyModel) JoyModel->SetActive(true);
  PlaceKnob(p);
  // A new press before that frame cancels the pending release, which would otherwise hide or
  // recentre the knob under the finger.
  returnJoystick = false;
}

void Joystick::Drag(glm::vec2 p) { PlaceKnob(Pos(p)); }

glm::vec2 Joystick::Pos(glm::vec2 p) {
  glm::vec2 d(p.x - startpos.x, p.y - startpos.y);
  // With radius 50, an offset of (60, 80) is pulled back to (30, 40), and joydelta becomes (0.6,
  // 0, 0.8).
  if (glm::dot(d, d) > radius * radius) d = glm::normalize(d) * radius;
  glm::vec3 dir(d.x, 0, d.y);
  float len = glm::length(dir);
  joydelta = len > 1e-5f ? dir / len : glm::vec3(0.f);
  return glm::vec2(startpos.x, startpos.y) + d;
}

void Joystick::PointerUp() {
  returnJoystick = true;
  joydelta = glm::vec3(0.f);
}

void Joystick::OnFrame() {
  if (!returnJoystick) return;
  if (auto_) {
    if (JoyModel) JoyModel->SetActive(false);
  } else {
    PlaceKnob({startpos.x, startpos.y});
  }
  returnJoystick = false;
}

void Joystick::PlaceKnob(glm::vec2 screen) {
  if (JoyModel) JoyModel->transform()->SetPosition({screen.x, screen.y, 0});
}

}  // namespace game
