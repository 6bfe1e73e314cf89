#pragma once
// Raises its event once, a set time after it starts: how content says "when the preview is over,
// load the menu". Counts game time (paused while the time scale is 0) unless told to count real
// time. Disabling it holds the count; the event is raised at most once.
//
//   {"type": "TimedEvent", "fields": {"delay": 6, "onElapsed": [
//     {"target": "Startup", "component": "StartScene", "method": "LoadMenu"}]}}
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

namespace engine {

class TimedEvent final : public Component {
  ENGINE_COMPONENT(TimedEvent)
 public:
  static void Reflect(Reflector<TimedEvent>& r);

  /// Seconds from the component's start to the event.
  float delay = 1.f;
  /// Count real time instead of game time.
  bool unscaledTime = false;
  /// Raised once, when `delay` has passed.
  Event onElapsed;

  /// Seconds counted so far.
  float elapsed() const { return elapsed_; }
  /// Whether the event has been raised.
  bool fired() const { return fired_; }

  void OnFrame() override;

 private:
  float elapsed_ = 0;
  bool fired_ = false;
};

}  // namespace engine
