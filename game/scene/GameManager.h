#pragma once
// Pause state, cursor lock, the switch that lets the look input turn the view, and spawn
// placement: a copy of a template set down in front of the player and recorded for undo.
#include "engine/scene/SceneObject.h"
#include "game/core/Managers.h"
#include "game/core/Roles.h"

namespace game {

class BackManager;
class PlayerControllerRigidbody;
class ToolGun;

class GameManager : public engine::Component, public ViewSwitchRole {
  ENGINE_COMPONENT(GameManager)
 public:
  static void Reflect(engine::Reflector<GameManager>& r);

  /// The player; its camera, its rotate switch and its body's position are used here.
  engine::Ref<PlayerControllerRigidbody> playerController;
  /// The tool gun; the interface manager reaches it through this reference.
  engine::Ref<ToolGun> toolGun;
  /// The undo history that receives every spawned object.
  engine::Ref<BackManager> back_manager;
  /// The game is paused.
  bool pause = false;

  /// Smallest size measure of a spawned object, metres (also the measure of an object without meshes).
  static constexpr float kMinimumSize = 3.f;
  /// Above this size measure an object is set down in front of the body instead of against the
  /// surface the player looks at, metres.
  static constexpr float kLargeSize = 12.f;

  void OnStart() override;

  /// Flips the pause state; pausing with `pause_time` stops the world clock, resuming always restores it.
  void Pause(bool pause_time);
  /// True frees and shows the cursor; false locks and hides it.
  void LockCursor(bool value);
  /// Whether the look input turns the view.
  void RotateCamera(bool rotate) override;
  /// Spawns a copy of the template `gam` in front of the player, axis-aligned, named exactly like
  /// the template, and records it for undo.
  void Buld(engine::SceneObject* gam);
  /// The size measure of `gm`, metres: the largest (w·sx + h·sy + d·sz) / 1.7 over its meshes (its
  /// own and its active descendants'), from each mesh's bounds and its object's own scale; at least 3.
  static float DistanceObjectTest(engine::SceneObject* gm);

 private:
  /// Where a spawn of size measure `size` goes; `placed` is the copy, which the placement ray passes through.
  glm::vec3 PlacementOf(float size, const engine::SceneObject& placed) const;
  engine::Ref<engine::Transform> player_camera_;
};

}  // namespace game
