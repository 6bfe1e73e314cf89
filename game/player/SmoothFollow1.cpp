/*
 * Records the horizontal offset from the target at start, then each late frame moves part of the
 * way to the target's position plus that offset.
 */
#include "game/player/SmoothFollow1.h"

#include <algorithm>

#include "engine/core/MathF.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SmoothFollow1)

void SmoothFollow1::Reflect(Reflector<SmoothFollow1>& r) {
  r.Field("target", &SmoothFollow1::target)
      .Field("initialDistanceX", &SmoothFollow1::initialDistanceX)
      .Field("initialDistanceZ", &SmoothFollow1::initialDistanceZ);
}

void SmoothFollow1::OnStart() {
  // Without a target at start, the offsets keep their loaded values.
  if (!target) return;
  const glm::vec3 own = transform()->position(), to = target->position();
  initialDistanceX = own.x - to.x;
  initialDistanceZ = own.z - to.z;
}

void SmoothFollow1::OnLateFrame() {
  if (!target) return;
  const glm::vec3 to = target->position();
  const glm::vec3 goal(to.x + initialDistanceX, to.y, to.z + initialDistanceZ);
  // A 0.02 s frame covers 0.2 of the remaining way; from 0.1 s on it lands on the goal.
  transform()->SetPosition(Lerp(transform()->position(), goal, std::min(1.f, Time::frame() * 10)));
}

}  // namespace game
