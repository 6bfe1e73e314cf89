#include "game/player/TouchToMouse.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(TouchToMouse)

void TouchToMouse::Update() {
  Camera* camera = Camera::main();
  if (!camera) return;
  // One ray through the current pointer position; each touch that began this frame sends the message.
  Ray ray = camera->ScreenPointToRay(Input::mousePosition());
  for (const Touch& touch : Input::touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.transform)
      hit.transform->game_object()->SendMessage("OnMouseDown");
  }
}

}  // namespace game
