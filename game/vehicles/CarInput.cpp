/*
 * While the seat is taken, hands the player's movement vector to the car each frame.
 */
#include "game/vehicles/CarInput.h"

#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"
#include "game/vehicles/Sitdown.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CarInput)

void CarInput::Reflect(Reflector<CarInput>& r) {
  r.Field("sit_down", &CarInput::sit_down).Field("car_controller", &CarInput::car_controller);
}

void CarInput::OnFrame() {
  if (!sit_down || !sit_down->sit || !car_controller) return;
  PlatformManager* input = ScriptHelper::InputManager().Get();
  // With no input manager the vector is zero, so the car still gets a call with its controls at
  // zero.
  glm::vec2 v = input ? input->Move(false) : glm::vec2(0.f);
  car_controller->Move(v.x, v.y, v.y, 0);
}

}  // namespace game
