#pragma once
// The light of a blast: for a moment the scene's ambient light turns bright and warm, as a flash
// near the camera would light everything around it, fading out over `duration`. Nearer blasts
// flash harder; beyond `reach` from the camera nothing changes.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace game {

class ExplosionFlash : public engine::Component {
  ENGINE_COMPONENT(ExplosionFlash)
 public:
  static void Reflect(engine::Reflector<ExplosionFlash>& r);

  /// Seconds of game time the flash takes to fade.
  float duration = 0.35f;
  /// Added ambient light at the start, as a multiple of the warm flash colour.
  float strength = 1.5f;
  /// Distance from the camera, metres, at which the flash has faded to nothing.
  float reach = 40.f;
  /// sRGB colour of the flash light.
  glm::vec3 color{1.f, 0.62f, 0.3f};
  /// Seconds since the blast.
  float age = 0;

  void OnActivate() override;
  void OnFrame() override;
  void OnDeactivate() override;

  /// The flash's share of ambient light at `age` seconds for a camera `distance` metres away.
  float Amount(float age_seconds, float distance) const;

 private:
  void Apply(float amount);
  /// Sets the added light for the current age and the camera's distance.
  void Refresh();
  /// The ambient light this flash has added and will take back.
  glm::vec3 added_{0.f};
};

}  // namespace game
