/*
 * Runs a stick from button press to explosion. Each matching press starts its own Explode routine,
 * which waits and then calls Blast; the first Blast to get through sets `destroy`, which turns
 * later presses and countdowns away. Blast gathers the bodies in range before it pushes them, then
 * removes the stick.
 */
#include "game/gadgets/Dynamite.h"

#include <algorithm>
#include <vector>

#include "engine/app/TemplateLibrary.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ScriptHelper.h"
#include "game/gadgets/DynamiteSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Dynamite)

void Dynamite::Reflect(Reflector<Dynamite>& r) {
  ReflectSettings<DynamiteSettings>(r);
  r.Field("force", &Dynamite::force)
      .Field("radius", &Dynamite::radius)
      .Field("destroy", &Dynamite::destroy)
      .Field("explosion_particle", &Dynamite::explosion_particle)
      .ReadOnly("countdowns", &Dynamite::countdowns)
      .Method("ExplodeEvent", &Dynamite::ExplodeEvent);
}

void Dynamite::OnStart() { Subscribe(); }

void Dynamite::OnActivate() {
  // Before OnStart has run this does nothing, so the first subscription is left to OnStart.
  if (started()) Subscribe();  // switched on again
}

void Dynamite::Subscribe() {
  ButtonEvent* hub = ScriptHelper::Hub();
  // The flag keeps the handler from being added twice, and OnDeactivate uses it to remove only
  // what was added.
  if (subscribed_ || !hub) return;
  hub->PressButton.Add(this, &Dynamite::ExplodeEvent);
  subscribed_ = true;
}

void Dynamite::OnDeactivate() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (ButtonEvent* hub = ScriptHelper::Hub()) hub->PressButton.Remove(this, &Dynamite::ExplodeEvent);
}

void Dynamite::ExplodeEvent(int n) {
  if (n != butNum || destroy) return;
  // Further presses during a countdown add countdowns but do not restart the sparks or the sound.
  if (countdowns_ == 0) {
    // The fuse burns from the first press on.
    for (ParticleSystem* sparks : scene_object()->GetAllInChildren<ParticleSystem>())
      if (!sparks->isEmitting()) sparks->Play();
    if (auto* fuse = scene_object()->Get<SoundSource>(); fuse && !fuse->isPlaying()) fuse->Play();
  }
  StartRoutine(Explode());
}

Routine Dynamite::Explode() {
  ++countdowns_;
  co_await WaitSeconds(time);
  // Counted down before the blast, so a countdown that has ended is not counted as running even if
  // Blast returns early.
  --countdowns_;
  Blast();
}

void Dynamite::Blast() {
  // A stick already gone off, or taken away earlier this frame, does nothing.
  if (destroy || scene_object()->marked_for_destroy()) return;
  const glm::vec3 centre = transform()->position();
  if (!explosion_particle.empty()) {
    if (SceneObject* effect = TemplateLibrary::Load(explosion_particle))
      Clone(*effect, centre, glm::quat(1, 0, 0, 0));
    else
      Log::Warning("dynamite: no explosion effect \"" + explosion_particle + "\"");
  }
  // Each body in range once, from the collider of it nearest to the blast (for a welded group, the
  // part that the blast reaches first), at that collider.
  struct Reached {
    Rigidbody* body;
    glm::vec3 at;
    float distance;
  };
  // One entry per body, so a group with several colliders is not pushed once for each. With
  // colliders 2 m and 5 m away, only the one at 2 m counts.
  std::vector<Reached> reached;
  for (Collider* c : Physics::OverlapSphere(centre, radius)) {
    Rigidbody* body = c->attachedRigidbody();
    if (!body) continue;
    const glm::vec3 at = c->bounds().center;
    const float distance = glm::distance(at, centre);
    auto known = std::find_if(reached.begin(), reached.end(), [body](const Reached& r) { return r.body == body; });
    if (known == reached.end())
      reached.push_back({body, at, distance});
    else if (distance < known->distance)
      *known = {body, at, distance};
  }
  for (const Reached& r : reached) {
    // At almost zero distance there is no usable direction and the division would fail, so the
    // push goes straight up.
    const glm::vec3 away = r.distance > 1e-6f ? (r.at - centre) / r.distance : glm::vec3(0.f, 1.f, 0.f);
    // Falls off linearly: force 100, radius 10 and distance 4 give 60. The distance is to the
    // centre of the collider's bounds, which can lie outside the radius although the collider
    // overlaps it; the min then gives zero instead of a pull inward.
    const float strength = radius > 0 ? force * (1.f - std::min(r.distance, radius) / radius) : 0.f;
    r.body->AddForceAtPosition(away * strength, r.at, ForceMode::Impulse);
  }
  destroy = true;
  World::Destroy(scene_object());
}

}  // namespace game
