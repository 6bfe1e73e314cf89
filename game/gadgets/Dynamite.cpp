#include "game/gadgets/Dynamite.h"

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

void Dynamite::OnStart() {
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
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
  for (Collider* c : Physics::OverlapSphere(centre, radius))
    if (auto* body = c->scene_object()->Get<Rigidbody>())
      body->AddExplosionForce(force, centre, radius, 0.f, ForceMode::Impulse);
  destroy = true;
  World::Destroy(scene_object());
}

}  // namespace game
