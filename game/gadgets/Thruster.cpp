#include "game/gadgets/Thruster.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/MathF.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ScriptHelper.h"
#include "game/gadgets/ThrusterSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Thruster)

void Thruster::Reflect(Reflector<Thruster>& r) {
  ReflectSettings<ThrusterSettings>(r);
  r.Field("rig", &Thruster::rig)
      .Field("fire", &Thruster::fire)
      .Field("audio_source", &Thruster::audio_source)
      .Method("ResetRigdbodyParent", &Thruster::ResetRigdbodyParent)
      .Method("Push", &Thruster::Push)
      .Method("Pull", &Thruster::Pull)
      .Method("NotPush", &Thruster::NotPush)
      .Method("NotPull", &Thruster::NotPull);
}

void Thruster::OnStart() {
  rig = scene_object()->GetInParents<Rigidbody>();
  audio_source = scene_object()->Get<SoundSource>();
  if (!rig) return;  // nothing to push: the thruster stays inert
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
  hub->PressButton.Add(this, &Thruster::Push);
  hub->PressButton.Add(this, &Thruster::Pull);
  hub->UpButton.Add(this, &Thruster::NotPush);
  hub->UpButton.Add(this, &Thruster::NotPull);
  subscribed_ = true;
}

void Thruster::OnDeactivate() {
  if (!subscribed_) return;
  subscribed_ = false;
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
  hub->PressButton.Remove(this, &Thruster::Push);
  hub->PressButton.Remove(this, &Thruster::Pull);
  hub->UpButton.Remove(this, &Thruster::NotPush);
  hub->UpButton.Remove(this, &Thruster::NotPull);
}

void Thruster::ResetRigdbodyParent() {
  Transform* parent = transform()->parent();
  rig = parent ? parent->root()->scene_object()->Get<Rigidbody>() : nullptr;
}

float Thruster::HeavyFactor(float mass, bool pushing) {
  return Approximately(mass, 1000.f) || (pushing && Approximately(mass, 500.f)) ? 100.f : 1.f;
}

bool Thruster::Apply(bool pushing) {
  Rigidbody* body = rig.Get();
  if (!body) {
    ResetRigdbodyParent();
    return false;
  }
  const float along = (pushing ? force : -force) * HeavyFactor(body->mass(), pushing);
  body->AddForceAtPosition(transform()->forward() * along, transform()->position(), ForceMode::Force);
  return true;
}

void Thruster::ShowFlame(bool shown) {
  if (!fire || fire->isEmitting() == shown) return;
  // The flame is one system with its parts (core, glow, smoke) beneath it.
  for (ParticleSystem* part : fire->scene_object()->GetAllInChildren<ParticleSystem>()) {
    if (shown)
      part->Play();
    else
      part->Stop();
  }
}

void Thruster::Push(int n) {
  if (n != push_button || !Apply(true)) return;
  ShowFlame(true);
  if (audio_source && !audio_source->isPlaying()) audio_source->Play();
}

void Thruster::Pull(int n) {
  if (n != pull_button || !Apply(false)) return;
  if (audio_source && !audio_source->isPlaying()) audio_source->Play();
}

void Thruster::NotPush(int n) {
  if (n != push_button) return;
  ShowFlame(false);
  if (audio_source && audio_source->isPlaying()) audio_source->Stop();
}

void Thruster::NotPull(int n) {
  if (n == pull_button && audio_source && audio_source->isPlaying()) audio_source->Stop();
}

}  // namespace game
