#pragma once
// A follow camera: keeps the horizontal offset it starts with from its target and eases toward it
// each frame, its height converging to the target's own. Nothing else in the game uses it.
#include "engine/scene/SceneObject.h"

namespace game {

class SmoothFollow1 : public engine::Component {
  ENGINE_COMPONENT(SmoothFollow1)
 public:
  static void Reflect(engine::Reflector<SmoothFollow1>& r);

  /// What to follow.
  engine::Ref<engine::Transform> target;
  /// Own x minus the target's x at start, metres.
  float initialDistanceX = 0;
  /// Own z minus the target's z at start, metres.
  float initialDistanceZ = 0;

  void OnStart() override;
  /// After the target has moved this frame.
  void OnLateFrame() override;
};

}  // namespace game
