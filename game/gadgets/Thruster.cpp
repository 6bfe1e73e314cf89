/*
 * Turns button events, which follow drawn frames, into a force applied in physics steps. Push and
 * Pull stamp the current frame number, OnPhysicsStep compares the stamps with the frame count and
 * calls Apply, and NotPush and NotPull clear them. OnStart has to look for the body before it
 * calls Subscribe, because a thruster without one does not subscribe. Flame and sound are switched
 * by the events, not by the physics steps.
 */
#include "game/gadgets/Thruster.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/MathF.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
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
  inert_ = !rig;  // nothing to push: the thruster stays inert
  Subscribe();
}

void Thruster::OnActivate() {
  // Before OnStart the body has not been looked up and inert_ is still false, so the first
  // subscription is left to OnStart.
  if (started()) Subscribe();  // switched on again
}

void Thruster::OnDeactivate() {
  Unsubscribe();
  // Once unsubscribed, the thruster gets no release event, so the stamps are cleared here;
  // otherwise a quick reactivation could act on an old hold.
  push_frame_ = pull_frame_ = -1;
}

void Thruster::Subscribe() {
  ButtonEvent* hub = ScriptHelper::Hub();
  // A second registration would run each handler twice per event. With no hub, subscribed_ stays
  // false, so a later activation tries again.
  if (subscribed_ || inert_ || !hub) return;
  hub->PressButton.Add(this, &Thruster::Push);
  hub->PressButton.Add(this, &Thruster::Pull);
  hub->UpButton.Add(this, &Thruster::NotPush);
  hub->UpButton.Add(this, &Thruster::NotPull);
  subscribed_ = true;
}

void Thruster::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared before the hub is looked up, so the thruster can subscribe again even if the hub has
  // gone.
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
  // With force 10 and mass 500, a push gives 1000 and a pull 10; at mass 1000 both give 1000.
  return Approximately(mass, 1000.f) || (pushing && Approximately(mass, 500.f)) ? 100.f : 1.f;
}

Rigidbody* Thruster::Body() {
  Rigidbody* body = rig.Get();
  // The null is returned even when the lookup finds a body, so this event does nothing and the
  // next held event uses the new body.
  if (!body) ResetRigdbodyParent();
  return body;
}

void Thruster::Apply(Rigidbody& body, bool pushing) {
  const float along = (pushing ? force : -force) * HeavyFactor(body.mass(), pushing);
  body.AddForceAtPosition(transform()->forward() * along, transform()->position(), ForceMode::Force);
}

void Thruster::OnPhysicsStep() {
  // A number held in the last drawn frame (or this one) keeps its force on until it is let go.
  if (push_frame_ < 0 && pull_frame_ < 0) return;
  // A stamp from frame 41 still counts while the frame count is 42 (recent is 41) and lapses at
  // 43, even without a release event.
  const long recent = Time::frame_count() - 1;
  const bool pushing = push_frame_ >= recent, pulling = pull_frame_ >= recent;
  if (!pushing && !pulling) return;
  Rigidbody* body = rig.Get();
  if (!body) return;
  // Both may act in one step. Equal forces cancel out, except at mass 500, where only the push has
  // the factor of 100.
  if (pushing) Apply(*body, true);
  if (pulling) Apply(*body, false);
}

void Thruster::ShowFlame(bool shown) {
  // Held events repeat, so this check keeps a burning flame from being restarted by each one; the
  // state of `fire` stands for all its parts.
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
  // The number is compared first, so other buttons do not set off a body lookup.
  if (n != push_button || !Body()) return;
  push_frame_ = Time::frame_count();
  ShowFlame(true);
  if (audio_source && !audio_source->isPlaying()) audio_source->Play();
}

void Thruster::Pull(int n) {
  if (n != pull_button || !Body()) return;
  pull_frame_ = Time::frame_count();
  if (audio_source && !audio_source->isPlaying()) audio_source->Play();
}

void Thruster::NotPush(int n) {
  if (n != push_button) return;
  push_frame_ = -1;
  ShowFlame(false);
  // Push and pull share one sound source. If the pull is still held, its next held event starts
  // the sound again.
  if (audio_source && audio_source->isPlaying()) audio_source->Stop();
}

void Thruster::NotPull(int n) {
  if (n != pull_button) return;
  pull_frame_ = -1;
  if (audio_source && audio_source->isPlaying()) audio_source->Stop();
}

}  // namespace game
