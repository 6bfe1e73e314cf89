#pragma once
// Caps the frame rate at the display's refresh rate.
#include "engine/scene/SceneObject.h"

namespace game {

class TargetFrameRate : public engine::Component {
  ENGINE_COMPONENT(TargetFrameRate)
 public:
  static void Reflect(engine::Reflector<TargetFrameRate>&) {}
  void OnCreate() override;
};

}  // namespace game
