#pragma once
// A first-person walker on a character controller: mouse look with smoothing, walking, a sprint
// that spends stamina and regains it at rest, jumping, and a fly mode toggled with V. It reads the
// keyboard and mouse itself, apart from the game's input manager; nothing else in the game uses it.
#include <glm/glm.hpp>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class CharacterController;
}

namespace game {

class PlayerController : public engine::Component {
  ENGINE_COMPONENT(PlayerController)
 public:
  static void Reflect(engine::Reflector<PlayerController>& r);

  /// The capsule mover that moves with collisions and reports ground contact.
  engine::Ref<engine::CharacterController> controller;
  /// The camera, pitched in its local space.
  engine::Ref<engine::SceneObject> cam;
  /// Walking speed, m/s.
  float speedPlayer = 0;
  /// Look smoothing rate, per second.
  float speedCam = 0;
  /// Multiplier on the world gravity while falling.
  float gravity = 0;
  /// Upward speed of a jump, m/s.
  float jumpSpeed = 0;
  /// Sprinting speed, m/s.
  float speedSprint = 0;
  /// Stamina when full: seconds of sprint.
  float timeSprint = 0;
  /// Stamina seconds regained per second without the sprint key.
  float recoverySprint = 0.2f;
  /// Fly mode: no gravity, twice the walking speed along the camera's view.
  bool flight = false;
  /// A jump is under way.
  bool jump = false;
  /// The speed chosen this frame, m/s.
  float currentSpeed = 0;
  /// Stamina left, seconds of sprint.
  float currentTimeSprint = 0;
  /// The look angles in degrees: x pitch (positive looks down), y yaw.
  glm::vec3 rotation{0.f};
  /// Extra velocity, m/s; only its vertical part is ever non-zero.
  glm::vec3 velectoly{0.f};

  void OnStart() override;
  void OnActivate() override;

  /// One frame of look and movement (the per-frame sequence runs it).
  void Step(float dt);

 private:
  engine::Routine EveryFrame();
  bool started_ = false;
};

}  // namespace game
