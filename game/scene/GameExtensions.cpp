/*
 * Waits, then runs a callback, skipping an empty one, which would throw if called.
 */
#include "game/scene/GameExtensions.h"

namespace game {

engine::Coroutine GameExtensions::Timer(float time, std::function<void()> action) {
  co_await engine::WaitForSeconds(time);
  if (action) action();
}

}  // namespace game
