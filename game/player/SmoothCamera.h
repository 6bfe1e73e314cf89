#pragma once
// Camera sway: its object's local position slides a little against the look movement and eases
// back, so the view lags softly behind fast turns. Still while the gravity gun turns a held object.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "game/core/Managers.h"

namespace game {

class PlayerControllerRigidbody;

class SmoothCamera : public engine::Component {
  ENGINE_COMPONENT(SmoothCamera)
 public:
  static void Reflect(engine::Reflector<SmoothCamera>& r);

  /// The gravity gun, whose rotate mode holds the sway still.
  engine::Ref<GraviPushka> gravi_gun;
  /// The player, whose look sensitivity `camSpeed` scales the sway.
  engine::Ref<PlayerControllerRigidbody> player_controller;
  /// Offset, in local units, per unit of scaled look input.
  float amount = 0.02f;
  /// Largest offset on each axis, local units.
  float maxAmount = 0.03f;
  /// Easing rate toward the target offset, per second.
  float smooth = 3;

  void OnStart() override;
  void OnFrame() override;

  /// The rest local position.
  const glm::vec3& rest_position() const { return def_; }
  /// The current target offset from the rest position (z stays 0).
  const glm::vec3& target_offset() const { return factor_; }

 private:
  /// The look input scaled as the sway takes it this frame.
  glm::vec2 ScaledLook() const;
  glm::vec3 def_{0.f};
  glm::vec3 factor_{0.f};
};

}  // namespace game
