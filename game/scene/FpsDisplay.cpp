/*
 * Keeps a running average of the real frame time and writes it to the Text found on the same
 * object.
 */
#include "game/scene/FpsDisplay.h"

#include "engine/core/NumberText.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(FpsDisplay)

void FpsDisplay::Reflect(Reflector<FpsDisplay>& r) {
  r.Field("interval", &FpsDisplay::interval).Field("timer", &FpsDisplay::timer).Field("deltaTime", &FpsDisplay::deltaTime);
}

void FpsDisplay::OnCreate() {
  text = scene_object()->Get<Text>();
}

std::string FpsDisplay::Format(float smoothed_seconds) {
  return FixedText(smoothed_seconds * 1000.0, 1) + " ms (" + FixedText(1.0 / smoothed_seconds, 0) + " fps)";
}

void FpsDisplay::OnFrame() {
  // Real frame time: a paused game (time scale 0) still draws frames.
  const float dt = Time::unscaled_frame();
  // Each frame closes a tenth of the gap: from 0.020 s, a 0.010 s frame gives 0.019 s.
  deltaTime += (dt - deltaTime) * 0.1f;
  timer += dt;
  if (timer >= interval) {
    // The test above zero also keeps Format from dividing by zero.
    if (text && deltaTime > 0) text->SetText(Format(deltaTime));
    timer = 0;
  }
}

}  // namespace game
