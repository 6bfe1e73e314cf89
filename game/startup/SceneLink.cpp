/*
 * Restores normal time and loads the scene whose name the control passes.
 */
#include "game/startup/SceneLink.h"

#include "engine/app/SceneManager.h"
#include "engine/scene/Time.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SceneLink)

void SceneLink::Reflect(engine::Reflector<SceneLink>& r) { r.Method("Open", &SceneLink::Open); }

void SceneLink::Open(std::string scene) {
  // Keeps a pause or slow motion from carrying over into the opened scene.
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(scene);
}

}  // namespace game
