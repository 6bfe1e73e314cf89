/*
 * Adds a fading colour to the shared scene lighting and takes it back afterwards. Activation and
 * each frame work out an amount from age and camera distance, and Apply changes the ambient
 * colours by the difference from what this flash added before.
 */
#include "game/gadgets/ExplosionFlash.h"

#include "engine/core/MathF.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ExplosionFlash)

void ExplosionFlash::Reflect(Reflector<ExplosionFlash>& r) {
  r.Field("duration", &ExplosionFlash::duration)
      .Field("strength", &ExplosionFlash::strength)
      .Field("reach", &ExplosionFlash::reach)
      .Field("color", &ExplosionFlash::color)
      .Field("age", &ExplosionFlash::age);
}

float ExplosionFlash::Amount(float age_seconds, float distance) const {
  if (duration <= 0 || reach <= 0 || age_seconds >= duration) return 0.f;
  // The fade is squared, so the light drops fast at first. With the defaults, at 0.175 s and 10 m:
  // 1.5 × 0.25 × 0.75, about 0.28.
  const float fade = 1.f - age_seconds / duration;
  const float near = Clamp01(1.f - distance / reach);
  return strength * fade * fade * near;
}

void ExplosionFlash::Apply(float amount) {
  SceneLightingValues& rs = SceneLighting::Get();
  // A near-zero intensity counts as 1 to avoid dividing by it.
  const float intensity = rs.ambientIntensity > 1e-3f ? rs.ambientIntensity : 1.f;
  // Ambient colours are multiplied by the intensity when drawn: add the flash divided by it.
  const glm::vec3 want = color * amount / intensity;
  // Only the change is added, so light contributed by other flashes stays in place.
  rs.ambientSkyColor += want - added_;
  rs.ambientGroundColor += want - added_;
  added_ = want;
}

void ExplosionFlash::Refresh() {
  Camera* camera = Camera::Main();
  // Without a main camera the distance is 0, which gives the full strength.
  const float distance = camera ? Distance(camera->transform()->position(), transform()->position()) : 0.f;
  Apply(Amount(age, distance));
}

void ExplosionFlash::OnActivate() {
  Refresh();
}

void ExplosionFlash::OnFrame() {
  age += Time::frame();
  Refresh();
}

void ExplosionFlash::OnDeactivate() {
  // An amount of zero makes the change exactly minus `added_`.
  Apply(0.f);
}

}  // namespace game
