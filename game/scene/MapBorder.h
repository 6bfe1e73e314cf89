#pragma once
// The map border: a thick trigger slab under the whole map that puts every body falling onto it
// back at the respawn point, at rest.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"

namespace game {

class MapBorder : public engine::Component {
  ENGINE_COMPONENT(MapBorder)
 public:
  static void Reflect(engine::Reflector<MapBorder>& r);

  /// The map border of the current scene.
  static MapBorder* Instance();

  /// Centre of the border box.
  glm::vec3 borderPosition{0, -100, 0};
  /// Side length of the border box in x and z, metres.
  float width = 1100;
  /// Whether the border box is drawn.
  bool showVisual = false;
  /// Where caught bodies are put.
  glm::vec3 respawnObjectPosition{0, 5, 0};

  void OnCreate() override;
  /// The respawn rule for a collider entering the border box.
  void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
