#pragma once
// A keyboard walker for an animated character: while its animator is walking, jumping or idle it
// moves along the world axes on W, A, S and D, faces the way it goes and tells the animator its
// speed; keys and mouse buttons fire the animator's action triggers. Nothing else in the game uses it.
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterControllerSimple : public engine::Component {
  ENGINE_COMPONENT(CharacterControllerSimple)
 public:
  static void Reflect(engine::Reflector<CharacterControllerSimple>& r);

  /// Walking speed, m/s.
  float speed = 3;
  /// The animator on this object (taken before the first frame).
  engine::Ref<engine::Animator> animator;

  void OnStart() override;
  void OnFrame() override;

 private:
  void Walk(float dt);
  void FireTriggers();
};

}  // namespace game
