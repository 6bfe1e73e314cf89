/*
 * Waits in a coroutine, then runs the optional callback once.
 */
#include "game/core/GameExtensions.h"

namespace game {

engine::Routine GameExtensions::Timer(float time, std::function<void()> action) {
  co_await engine::WaitSeconds(time);
  if (action) action();
}

}  // namespace game
