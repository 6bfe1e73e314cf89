#include "game/player/TouchToMouse.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(TouchToMouse)

void TouchToMouse::OnFrame() {
  Camera* camera = Camera::Main();
  if (!camera) return;
  // One ray through the current pointer position; each touch that began this frame sends the message.
  Ray ray = camera->ScreenRay(Input::Pointer());
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase != TouchPhase::Began) continue;
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.transform)
      hit.transform->scene_object()->CallByName("OnPressed");
  }
}

}  // namespace game
