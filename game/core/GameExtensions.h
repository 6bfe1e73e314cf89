#pragma once
// Small helpers for components.
#include <functional>

#include "engine/scene/Routine.h"

namespace game {

class GameExtensions {
 public:
  /// A timed sequence that waits `time` seconds of game time, then calls `action` if it is set.
  /// Start it on its owner: owner->StartRoutine(GameExtensions::Timer(2, [] { ... })).
  static engine::Routine Timer(float time, std::function<void()> action);
};

}  // namespace game
