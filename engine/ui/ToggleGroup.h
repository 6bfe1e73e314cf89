#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
  ENGINE_COMPONENT(ToggleGroup)
 public:
  static void Reflect(Reflector<ToggleGroup>& r);

  /// Whether the last toggle that is on may be switched off.
  bool allowSwitchOff = false;

  /// Switches off every other toggle of the group.
  void TurnOthersOff(Toggle* keep);
  /// Whether a toggle of the group other than `except` is on.
  bool AnyOtherOn(const Toggle* except) const;
};

}  // namespace engine
