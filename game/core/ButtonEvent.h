#pragma once
// The numbered-button hub: raises "held" every frame a number 0..9 is held and "released" once.
// Gadgets subscribe a handler (subscriber, operation) and filter by their own number.
#include "engine/scene/SceneObject.h"
#include "game/core/NumberEvent.h"

namespace game {

class ButtonEvent : public engine::Component {
  ENGINE_COMPONENT(ButtonEvent)
 public:
  static void Reflect(engine::Reflector<ButtonEvent>& r);

  /// Subscribers to the held event (called every frame while their number is held).
  NumberEvent PressButton;
  /// Subscribers to the released event.
  NumberEvent UpButton;

  /// Whether `num` is one of the ten button numbers, 0..9.
  static bool IsNumber(int num) { return num >= 0 && num <= 9; }
  /// Raises the held event with `num`; other numbers than 0..9 raise nothing.
  void Press(int num) {
    if (IsNumber(num)) PressButton.Invoke(num);
  }
  /// Raises the released event with `num`; other numbers than 0..9 raise nothing.
  void Up(int num) {
    if (IsNumber(num)) UpButton.Invoke(num);
  }
};

}  // namespace game
