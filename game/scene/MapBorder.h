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
  static MapBorder* Instance() { return instance_.Get(); }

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

 private:
  static inline engine::Ref<MapBorder> instance_;
};

/// Sits on the border box and hands entering colliders to the map border.
class MapBorderCollider : public engine::Component {
  ENGINE_COMPONENT(MapBorderCollider)
 public:
  static void Reflect(engine::Reflector<MapBorderCollider>&) {}
  void OnTriggerEntered(engine::Collider& other) override;
};

/// World gravity control: resets gravity for the scene; sliders may set one component each.
class CustomSettings : public engine::Component {
  ENGINE_COMPONENT(CustomSettings)
 public:
  static void Reflect(engine::Reflector<CustomSettings>& r);
  void OnCreate() override;
  void SetPhysicsX(float x);
  void SetPhysicsY(float y);
  void SetPhysicsZ(float z);
};

}  // namespace game
