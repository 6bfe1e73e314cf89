/*
 * Turns its object a little each frame, while a coroutine begun in Start flips the target's active
 * state for as long as it runs.
 */
#include "game/demo/DemoSpinner.h"

#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(DemoSpinner)

void DemoSpinner::Reflect(Reflector<DemoSpinner>& r) {
  r.Field("speed", &DemoSpinner::speed)
      .Field("interval", &DemoSpinner::interval)
      .Field("target", &DemoSpinner::target)
      .Field("blinks", &DemoSpinner::blinks)
      .Method("Reverse", &DemoSpinner::Reverse)
      .Method("SetSpeed", &DemoSpinner::SetSpeed);
}

void DemoSpinner::Start() { StartCoroutine(Blink()); }

void DemoSpinner::Update() { transform()->Rotate({0, speed * Time::DeltaTime(), 0}); }

Coroutine DemoSpinner::Blink() {
  while (true) {
    // Waiting comes first, so the target keeps its initial state for one interval.
    co_await WaitForSeconds(interval);
    // Without a target the loop keeps waiting and counts nothing.
    if (target) {
      target->SetActive(!target->active_self());
      ++blinks;
    }
  }
}

}  // namespace game
