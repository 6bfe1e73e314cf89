#pragma once
// A seat: a chair or a car. A "Player"-tagged collider entering the trigger volume on the seat's
// object offers the seat (the sit button shows); the seat manager seats the player here and stands
// them up again. While the player sits, the player's object is inactive; a chair shows its own
// camera if it has one, a car the chase camera and its engine sound.
#include <cstdint>

#include "engine/scene/SceneObject.h"
#include "engine/vehicle/CarAudio.h"
#include "engine/vehicle/CarController.h"

namespace game {

class SitdownHelper;

class Sitdown : public engine::Component {
  ENGINE_COMPONENT(Sitdown)
 public:
  /// The kind of seat. The chair's name begins with the Cyrillic capital Es (U+0421). The name
  /// `Type` is also the component's type query, which hides it: spell it `enum Type` where a type
  /// stands alone (`Type::Car` reads as it is).
  enum class Type : int32_t { Сhair = 0, Car = 1 };
  static void Reflect(engine::Reflector<Sitdown>& r);

  enum Type type = Type::Сhair;
  /// A chair's own camera object, shown while the player sits there; may be empty.
  engine::Ref<engine::SceneObject> camera;
  /// A car's controller; told to let go of every control when the player stands up.
  engine::Ref<engine::CarController> car_controller;
  /// A car's engine sound, running while the player sits in it.
  engine::Ref<engine::CarAudio> car_audio;
  /// True while the player occupies this seat (a car drives only then).
  bool sit = false;
  /// The player's object (the seat manager's `player`), taken before the first frame.
  engine::Ref<engine::SceneObject> player;
  /// The seat manager, taken from the registry before the first frame.
  engine::Ref<SitdownHelper> sitdown_helper;

  void OnStart() override;
  void OnDeactivate() override;
  /// A disabled seat offers nothing: the volume's enter and leave change nothing then.
  void OnTriggerEntered(engine::Collider& other) override;
  void OnTriggerLeft(engine::Collider& other) override;

  /// Takes the player: their object goes inactive; a car's chase camera and engine start.
  void Sit();
  /// Lets the player out 1.5 m to the seat's right and 2 m above it; a car is left with all
  /// controls at zero.
  void StandUp();

 private:
  /// The seat manager (taken from the registry if the seat has not started yet).
  SitdownHelper* Manager();
  /// The player's object (taken from the seat manager if the seat has not started yet).
  engine::SceneObject* Player();
  /// The player's object, active again beside the seat.
  void LetPlayerOut();
  /// Hides the chair's camera, or for a car the chase camera and its engine sound.
  void StopViews();
};

}  // namespace game

ENGINE_ENUM_NAMES(enum game::Sitdown::Type, "Сhair", "Car")
