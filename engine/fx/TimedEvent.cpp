/*
 * Adds each frame's game or real seconds to a running count and raises the event on the first
 * frame where that count reaches the delay.
 */
#include "engine/fx/TimedEvent.h"

#include "engine/scene/Time.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TimedEvent)

void TimedEvent::Reflect(Reflector<TimedEvent>& r) {
  r.Field("delay", &TimedEvent::delay)
      .Field("unscaledTime", &TimedEvent::unscaledTime)
      .Field("onElapsed", &TimedEvent::onElapsed)
      .ReadOnly("elapsed", &TimedEvent::elapsed)
      .ReadOnly("fired", &TimedEvent::fired);
}

void TimedEvent::OnFrame() {
  if (fired_) return;
  elapsed_ += unscaledTime ? Time::unscaled_frame() : Time::frame();
  if (elapsed_ < delay) return;
  // Set before the handlers run, so one that reads fired() already sees true.
  fired_ = true;
  onElapsed.Invoke();
}

}  // namespace engine
