/*
 * Turns held buttons into driving values: the steering buttons only set flags, which OnFrame turns
 * into a gradual slide of x, while the pedal buttons set y at once.
 */
#include "game/player/CarControl.h"

#include "engine/core/MathF.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarControl)

void CarControl::Reflect(Reflector<CarControl>& r) {
  r.Field("x", &CarControl::x)
      .Field("y", &CarControl::y)
      .Field("left", &CarControl::left)
      .Field("right", &CarControl::right)
      .Field("turn_speed", &CarControl::turn_speed)
      .Method("DownLeft", &CarControl::DownLeft)
      .Method("UpLeft", &CarControl::UpLeft)
      .Method("DownRight", &CarControl::DownRight)
      .Method("UpRight", &CarControl::UpRight)
      .Method("DownForward", &CarControl::DownForward)
      .Method("DownBack", &CarControl::DownBack)
      .Method("UpForward", &CarControl::UpForward)
      .Method("UpBack", &CarControl::UpBack);
}

void CarControl::OnFrame() {
  const float dt = Time::frame();
  // With both buttons held the two steps cancel, away from the ends of the range. At turn_speed 7
  // and a 0.02 s frame, a step is 0.14, against 0.18 on the way back to centre.
  if (left) x = MoveTowards(x, -1, turn_speed * dt);
  if (right) x = MoveTowards(x, 1, turn_speed * dt);
  if (!left && !right) x = MoveTowards(x, 0, (turn_speed + 2) * dt);
}

}  // namespace game
