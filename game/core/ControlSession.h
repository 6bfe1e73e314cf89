#pragma once
// The control scheme of the running map, as one session value: the map's input manager
// (`PlatformManager`) publishes it when it is created, from its `control` setting or the scene's
// "control" setting (the runner's --control), and every other component reads it here. It lasts
// as long as the input manager that published it; without one there is no scheme, and neither
// query below is true.
#include <optional>

#include "engine/core/Object.h"
#include "game/core/Enumerations.h"

namespace game {

class ControlSession {
 public:
  /// Makes `scheme` the session's, for as long as `publisher` (the input manager) exists.
  static void Publish(ControlScheme scheme, const engine::Object& publisher);
  /// The scheme of the running map; none when no input manager has published one or it is gone.
  static std::optional<ControlScheme> Current();
  /// Keyboard and mouse.
  static bool IsPc() { return Current() == ControlScheme::Pc; }
  /// Touch.
  static bool IsMobile() { return Current() == ControlScheme::Mobile; }
};

}  // namespace game
