#pragma once
// Caps the frame rate at the display's refresh rate.
#include "engine/scene/GameObject.h"

namespace game {

class TargetFrameRate : public engine::Component {
  ENGINE_COMPONENT(TargetFrameRate)
 public:
  static void Reflect(engine::Reflector<TargetFrameRate>&) {}
  void Awake() override;
};

}  // namespace game
