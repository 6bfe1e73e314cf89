/*
 * Sets the world's gravity at creation and lets each axis be changed alone afterwards; the value
 * lives in the physics world, not here.
 */
#include "game/scene/CustomSettings.h"

#include "engine/physics/Physics.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CustomSettings)

void CustomSettings::Reflect(Reflector<CustomSettings>& r) {
  r.Method("SetPhysicsX", &CustomSettings::SetPhysicsX)
      .Method("SetPhysicsY", &CustomSettings::SetPhysicsY)
      .Method("SetPhysicsZ", &CustomSettings::SetPhysicsZ);
}

void CustomSettings::OnCreate() {
  Physics::SetGravity({0, -9.81f, 0});
}

void CustomSettings::SetPhysicsX(float x) {
  // Gravity is set only as a whole vector, so the other two axes are read back and passed on
  // unchanged.
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({x, g.y, g.z});
}

void CustomSettings::SetPhysicsY(float y) {
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({g.x, y, g.z});
}

void CustomSettings::SetPhysicsZ(float z) {
  glm::vec3 g = Physics::gravity();
  Physics::SetGravity({g.x, g.y, z});
}

}  // namespace game
