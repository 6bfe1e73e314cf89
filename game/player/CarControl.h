#pragma once
// The driving interface's on-screen pedals and steering buttons, as steering and pedal values.
#include "engine/scene/SceneObject.h"

namespace game {

class CarControl : public engine::Component {
  ENGINE_COMPONENT(CarControl)
 public:
  static void Reflect(engine::Reflector<CarControl>& r);

  /// Steering, from -1 (full left) to +1 (full right).
  float x = 0;
  /// Pedal: +1 forward held, -1 back held, 0 otherwise.
  float y = 0;
  bool left = false;
  bool right = false;
  /// Steering rate in units of x a second; the wheel returns to centre 2 units a second faster.
  float turn_speed = 7;

  void OnFrame() override;

  void DownLeft() { left = true; }
  void UpLeft() { left = false; }
  void DownRight() { right = true; }
  void UpRight() { right = false; }
  void DownForward() { y = 1; }
  void DownBack() { y = -1; }
  void UpForward() { y = 0; }
  void UpBack() { y = 0; }
};

}  // namespace game
