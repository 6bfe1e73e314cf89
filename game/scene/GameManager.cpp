/*
 * Holds the pause state with its effects on clock, view and cursor, and spawns copies of template
 * objects. Buld drives the spawn: it clones the template at the origin, measures the copy with
 * DistanceObjectTest, gets a position from PlacementOf and then records the copy in the undo
 * history. Pausing and spawning both go through the player reference, and spawning needs its
 * camera.
 */
#include "game/scene/GameManager.h"

#include <algorithm>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Model.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/ControlSession.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/tools/BackManager.h"
#include "game/tools/PropFeedback.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GameManager)

void GameManager::Reflect(Reflector<GameManager>& r) {
  r.Field("playerController", &GameManager::playerController)
      .Field("toolGun", &GameManager::toolGun)
      .Field("back_manager", &GameManager::back_manager)
      .Field("pause", &GameManager::pause)
      .Method("Pause", &GameManager::Pause)
      .Method("LockCursor", &GameManager::LockCursor)
      .Method("RotateCamera", &GameManager::RotateCamera)
      .Method("Buld", &GameManager::Buld);
}

void GameManager::OnStart() {
  if (playerController) player_camera_ = playerController->camera;
  if (ControlSession::IsPc()) {
    Input::SetCursorLocked(true);
    Input::SetCursorVisible(false);
  }
}

void GameManager::Pause(bool pause_time) {
  bool was_paused = pause;
  pause = !pause;
  if (was_paused)
    Time::SetScale(1);
  else if (pause_time)
    Time::SetScale(0);
  // The look switch follows the pause state, so resuming turns it on whatever RotateCamera set
  // before.
  if (playerController) playerController->rotate = !pause;
  if (ControlSession::IsPc()) LockCursor(pause);
}

void GameManager::LockCursor(bool value) {
  Input::SetCursorLocked(!value);
  Input::SetCursorVisible(value);
}

void GameManager::RotateCamera(bool rotate) {
  if (playerController) playerController->rotate = rotate;
}

void GameManager::Buld(SceneObject* gam) {
  if (!gam) {
    Log::Warning("Buld: no template to spawn");
    return;
  }
  // Tries again here because the player may have had no camera yet when OnStart took it.
  if (!player_camera_ && playerController) player_camera_ = playerController->camera;
  if (!player_camera_) {
    Log::Warning("Buld: the player has no camera to place \"" + gam->name + "\" in front of");
    return;
  }
  // The copy has to exist before its place is known, since its own meshes give the size that sets
  // both the ray length and the distance.
  SceneObject* copy = World::Clone(*gam, glm::vec3(0.f), glm::quat(1, 0, 0, 0));
  const float size = DistanceObjectTest(copy);
  Log::Info("Size: " + FloatText(size));
  copy->transform()->SetPosition(PlacementOf(size, *copy));
  copy->name = gam->name;
  if (back_manager) back_manager->AddDelete(copy);
  // The new prop answers: a short outline and a sound where it appeared.
  PropFeedback::On(*copy).Flash();
  SoundSource::PlayAt("gen:spawn", copy->transform()->position(), 0.7f);
}

// For size 3, a wall 2 m ahead gives the point hit on the wall, and a free view gives the point 3
// m along the view. For size 15, a wall 10 m ahead gives a point offset from the body instead.
glm::vec3 GameManager::PlacementOf(float size, const SceneObject& placed) const {
  const glm::vec3 p = player_camera_->position();
  const glm::vec3 f = player_camera_->forward();
  const glm::vec3 d = glm::length(f) > 1e-5f ? glm::normalize(f) : glm::vec3(0.f);
  // The nearest hit on anything but the copy itself, which waits at the origin meanwhile; trigger
  // volumes (a seat's, say) are no place to put it.
  for (const RaycastHit& hit :
       Physics::RaycastAll(p, d, size, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore)) {
    Transform* t = hit.collider->transform();
    // A copy may carry colliders on its root or on children, and both are skipped.
    if (t == placed.transform() || t->IsChildOf(placed.transform())) continue;
    if (size <= kLargeSize) return hit.point;
    if (glm::distance(p, hit.point) < size) {
      const glm::vec3 b = playerController ? playerController->transform()->position() : p;
      // Drops the vertical part of the view so that the object stays level with the body. The rest
      // is not normalised again: with a unit forward pointing 60 degrees down, size 20 gives 10 m.
      return b + glm::vec3(f.x, 0.f, f.z) * size;
    }
    // The first foreign hit settles the matter; later ones are not looked at.
    break;
  }
  return p + f * size;
}

float GameManager::DistanceObjectTest(SceneObject* gm) {
  float largest = 0.f;
  auto measure = [&](const SceneObject& o) {
    o.ForEachComponent<Model>([&](Model& model) {
      if (!model.mesh()) return;
      // A mesh of 2 by 2 by 2 at scale 1 measures 6 / 1.7, about 3.5; a unit cube gives about 1.8
      // and is raised to 3 on return.
      const glm::vec3 edges = model.mesh()->bounds.size() * o.transform()->local_scale();
      largest = std::max(largest, (edges.x + edges.y + edges.z) / 1.7f);
    });
  };
  if (gm) {
    measure(*gm);
    for (Transform* child : gm->transform()->children())
      child->ForEachInSubtree([&](Transform& t) {
        if (t.scene_object()->active_in_hierarchy()) measure(*t.scene_object());
      });
  }
  return std::max(largest, kMinimumSize);
}

}  // namespace game
