/*
 * Removes the object straight from Start when the timer is zero or negative, otherwise from a
 * coroutine that waits first.
 */
#include "game/scene/Destroy.h"

#include "engine/scene/World.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Destroy)

void Destroy::Reflect(engine::Reflector<Destroy>& r) { r.Field("timer", &Destroy::timer); }

void Destroy::Start() {
  if (timer <= 0)
    engine::World::Destroy(game_object());
  else
    StartCoroutine(DestroyLater());
}

engine::Coroutine Destroy::DestroyLater() {
  co_await engine::WaitForSeconds(timer);
  engine::World::Destroy(game_object());
}

}  // namespace game
