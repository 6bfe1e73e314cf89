#include "game/gadgets/Balloon.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/gadgets/BalloonSettings.h"
#include "game/gadgets/Rope.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Balloon)

namespace {
constexpr float kLooseSeconds = 6.f;
/// A loose balloon's pull: enough to drift off quickly, whatever it held.
constexpr float kLooseLift = 20.f;
}  // namespace

void Balloon::Reflect(Reflector<Balloon>& r) {
  ReflectSettings<BalloonSettings>(r);
  r.Field("loose_for", &Balloon::loose_for).Method("LetLoose", &Balloon::LetLoose);
}

glm::vec4 Balloon::Colour(int n) {
  static const glm::vec4 kPalette[] = {{0.86f, 0.16f, 0.16f, 1.f}, {0.17f, 0.45f, 0.88f, 1.f},
                                       {0.98f, 0.78f, 0.12f, 1.f}, {0.22f, 0.72f, 0.3f, 1.f},
                                       {0.62f, 0.3f, 0.82f, 1.f},  {0.98f, 0.5f, 0.15f, 1.f}};
  constexpr int count = sizeof(kPalette) / sizeof(kPalette[0]);
  return kPalette[((n % count) + count) % count];
}

void Balloon::OnPhysicsStep() {
  Rigidbody* body = scene_object()->Get<Rigidbody>();
  if (!body) return;
  // A balloon whose rope is gone (cut, or never saved with it) drifts off instead of rising for ever.
  if (loose_for < 0.f && !scene_object()->Get<Rope>()) LetLoose();
  if (loose_for >= 0.f) {
    loose_for -= Time::step();
    if (loose_for < 0.f) {
      World::Destroy(scene_object());
      return;
    }
  }
  body->AddForce(glm::vec3(0.f, loose_for >= 0.f ? kLooseLift : lift, 0.f), ForceMode::Force);
}

void Balloon::LetLoose() {
  for (Rope* rope : scene_object()->GetAll<Rope>()) rope->Cut();
  loose_for = kLooseSeconds;
}

}  // namespace game
