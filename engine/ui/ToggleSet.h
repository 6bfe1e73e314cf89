#pragma once
// Keeps at most one of its toggles on (exactly one unless allowNone).
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleSet final : public Component {
  ENGINE_COMPONENT(ToggleSet)
 public:
  static void Reflect(Reflector<ToggleSet>& r);

  /// Whether the last toggle that is on may be switched off.
  bool allowNone = false;

  /// Switches off every other toggle of the group.
  void TurnOthersOff(Toggle* keep);
  /// Whether a toggle of the group other than `except` is on.
  bool AnyOtherOn(const Toggle* except) const;
};

}  // namespace engine
