#pragma once
// Temporary, until the tool menu chooses the tool gun's mode: under the keyboard scheme, while the
// tool gun is in hand and the cursor is locked, the number-row keys 1 to 6 choose Weld, Delete,
// Duplicate, Thruster, HoverBall and Dynamite; meanwhile those keys press no numbered button (the
// keypad's digits still do, and the number row does again once the gravity gun is in hand).
#include "engine/scene/GameObject.h"
#include "game/scene/Managers.h"

namespace game {

class ToolGun;

class ToolModeKeys : public engine::Component, public DigitKeysRole {
  ENGINE_COMPONENT(ToolModeKeys)
 public:
  static void Reflect(engine::Reflector<ToolModeKeys>& r);

  /// The tool gun whose mode the keys choose.
  engine::Ref<ToolGun> tool_gun;

  void Update() override;
  /// True for 1..6 while the keys choose modes (keyboard scheme, tool gun in hand, cursor locked).
  bool TakesDigit(int n) const override;

 private:
  bool Choosing() const;
};

}  // namespace game
