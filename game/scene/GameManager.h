#pragma once
// Pause state, cursor lock and the switch that lets the look input turn the view.
#include "engine/scene/GameObject.h"
#include "game/scene/Managers.h"

namespace game {

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  static void Reflect(engine::Reflector<GameManager>& r);

  /// The player; its camera and its rotate switch are used here.
  engine::Ref<PlayerControllerRigidbody> playerController;
  /// The game is paused.
  bool pause = false;

  void Start() override;

  /// Flips the pause state; pausing with `pause_time` stops the world clock, resuming always restores it.
  void Pause(bool pause_time);
  /// True frees and shows the cursor; false locks and hides it.
  void LockCursor(bool value);
  /// Whether the look input turns the view.
  void RotateCamera(bool rotate);

  engine::Transform* player_camera() const { return player_camera_.Get(); }

 private:
  engine::Ref<engine::Transform> player_camera_;
};

}  // namespace game
