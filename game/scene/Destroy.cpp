/*
 * Destroys its object at start when the timer is zero or negative, otherwise from a routine that
 * first waits out the timer.
 */
#include "game/scene/Destroy.h"

#include "engine/scene/World.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Destroy)

void Destroy::Reflect(engine::Reflector<Destroy>& r) { r.Field("timer", &Destroy::timer); }

void Destroy::OnStart() {
  if (timer <= 0)
    engine::World::Destroy(scene_object());
  else
    StartRoutine(DestroyLater());
}

engine::Routine Destroy::DestroyLater() {
  co_await engine::WaitSeconds(timer);
  engine::World::Destroy(scene_object());
}

}  // namespace game
