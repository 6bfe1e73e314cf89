/*
 * Keeps the view as two angles and rebuilds the camera's rotation from them, so roll cannot build
 * up.
 */
#include "game/vehicles/ChairLook.h"

#include <cmath>

#include "engine/core/MathF.h"
#include "engine/scene/Transform.h"

namespace game {

using namespace engine;

void ChairLook::Begin(Transform& camera) {
  const glm::vec3 f = camera.forward();
  yaw_ = glm::degrees(std::atan2(f.x, f.z));
  // Positive pitch looks down, hence the minus: f.y of 0.5 gives -30.
  pitch_ = Clamp(glm::degrees(-std::asin(Clamp(f.y, -1.f, 1.f))), -kMaxPitch, kMaxPitch);
  Turn(camera, glm::vec2(0.f));
}

void ChairLook::Turn(Transform& camera, glm::vec2 degrees) {
  if (std::isfinite(degrees.x)) yaw_ = std::fmod(yaw_ + degrees.x, 360.f);
  if (std::isfinite(degrees.y)) pitch_ = Clamp(pitch_ + degrees.y, -kMaxPitch, kMaxPitch);
  camera.SetRotation(Euler(pitch_, yaw_, 0));
}

}  // namespace game
