#pragma once
// The frame-time read-out: a smoothed frame time and rate in the text beside it.
#include "engine/scene/SceneObject.h"

namespace engine {
class Text;
}

namespace game {

class FpsDisplay : public engine::Component {
  ENGINE_COMPONENT(FpsDisplay)
 public:
  static void Reflect(engine::Reflector<FpsDisplay>& r);

  /// The text on the same object.
  engine::Ref<engine::Text> text;
  /// Seconds between refreshes of the text (0: every frame).
  float interval = 0;
  /// Seconds since the last refresh.
  float timer = 0;
  /// Smoothed frame time, seconds.
  float deltaTime = 0;

  void OnCreate() override;
  void OnFrame() override;
  /// "16.7 ms (60 fps)" for a smoothed frame time in seconds.
  static std::string Format(float smoothed_seconds);
};

}  // namespace game
