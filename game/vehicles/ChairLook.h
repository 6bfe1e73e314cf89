#pragma once
// The view from a chair: the chair's own camera turned by the look input, kept level however the
// chair tips or turns (no roll; the pitch held within kMaxPitch of the horizon).
#include <glm/glm.hpp>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class ChairLook {
 public:
  static constexpr float kMaxPitch = 80.f;

  /// Starts from the way the camera faces now, levelled.
  void Begin(engine::Transform& camera);
  /// Turns by `degrees` (x: to the right, y: down) and sets the camera's world rotation.
  void Turn(engine::Transform& camera, glm::vec2 degrees);

 private:
  float pitch_ = 0, yaw_ = 0;
};

}  // namespace game
