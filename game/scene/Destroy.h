#pragma once
// Destroys its own object a set time after it starts (effects, debris).
#include "engine/scene/SceneObject.h"

namespace game {

class Destroy : public engine::Component {
  ENGINE_COMPONENT(Destroy)
 public:
  static void Reflect(engine::Reflector<Destroy>& r);

  /// Seconds of game time after start at which the object goes; 0: at the end of the first frame.
  float timer = 0;

  void OnStart() override;

 private:
  engine::Routine DestroyLater();
};

}  // namespace game
