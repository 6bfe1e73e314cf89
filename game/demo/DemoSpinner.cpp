/*
 * Turns its object about the y axis each frame, while a routine started in OnStart toggles a
 * target on and off.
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

void DemoSpinner::OnStart() {
  StartRoutine(Blink());
}

void DemoSpinner::OnFrame() {
  // Scaling by frame time keeps the turn rate independent of frame rate: at speed 90, a 0.02 s
  // frame adds 1.8.
  transform()->Rotate({0, speed * Time::frame(), 0});
}

Routine DemoSpinner::Blink() {
  while (true) {
    // The interval is read again on each pass, so a change applies from the next wait; without a
    // target the loop keeps waiting and the count stands still.
    co_await WaitSeconds(interval);
    if (target) {
      target->SetActive(!target->active_self());
      ++blinks;
    }
  }
}

}  // namespace game
