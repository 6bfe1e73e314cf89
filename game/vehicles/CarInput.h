#pragma once
// A car's driver: each frame while the car's seat is occupied, the input manager's movement vector
// goes to the car controller (x steers, y is throttle and foot brake).
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/CarController.h"

namespace game {

class Sitdown;

class CarInput : public engine::Component {
  ENGINE_COMPONENT(CarInput)
 public:
  static void Reflect(engine::Reflector<CarInput>& r);

  /// The car's own seat.
  engine::Ref<Sitdown> sit_down;
  /// The car's controller.
  engine::Ref<engine::CarController> car_controller;

  void OnFrame() override;
};

}  // namespace game
