#pragma once
// A balloon: a light body that pulls upward with `lift` newtons in every physics step, tied by a
// rope to the prop it was fitted to. Shot loose (the delete mode), or once its rope is gone, it
// drifts up and away, gone after a few seconds.
#include "engine/scene/SceneObject.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Balloon : public engine::Component {
  ENGINE_COMPONENT(Balloon)
 public:
  static void Reflect(engine::Reflector<Balloon>& r);

  /// Upward pull, newtons.
  float lift = 0;
  /// Seconds left before a balloon let loose is gone; negative while it is tied.
  float loose_for = -1.f;

  void OnPhysicsStep() override;
  /// Cuts its ropes and lets it drift away.
  void LetLoose();
  /// The palette's colour for the `n`th balloon.
  static glm::vec4 Colour(int n);
};

}  // namespace game
