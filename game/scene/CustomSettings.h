#pragma once
// World gravity control for a map: resets the world's gravity when created; sliders may set one
// component each.
#include "engine/scene/SceneObject.h"

namespace game {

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
