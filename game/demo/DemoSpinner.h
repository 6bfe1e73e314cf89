#pragma once
// The demo scene's one component: turns its object and, on a timed sequence, blinks another.
#include "engine/scene/SceneObject.h"

namespace game {

class DemoSpinner : public engine::Component {
  ENGINE_COMPONENT(DemoSpinner)
 public:
  static void Reflect(engine::Reflector<DemoSpinner>& r);

  /// Degrees a second about the object's up axis.
  float speed = 45;
  /// Seconds of game time between blinks of `target`.
  float interval = 0.5f;
  /// The object shown and hidden in turn.
  engine::Ref<engine::SceneObject> target;
  /// Blinks so far.
  int blinks = 0;

  void OnStart() override;
  void OnFrame() override;
  /// Reverses the turn (bindable).
  void Reverse() { speed = -speed; }
  /// Sets the turn rate in degrees a second (bindable).
  void SetSpeed(float degrees_per_second) { speed = degrees_per_second; }

 private:
  engine::Routine Blink();
};

}  // namespace game
