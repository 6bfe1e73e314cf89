#pragma once
// The map border's trigger box (made by the border when it is created): hands every collider
// that enters it to the border.
#include "engine/scene/SceneObject.h"

namespace game {

class MapBorderCollider : public engine::Component {
  ENGINE_COMPONENT(MapBorderCollider)
 public:
  static void Reflect(engine::Reflector<MapBorderCollider>&) {}
  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
