/*
 * Plays a looping engine sound whose pitch follows the car's revs. StartSound configures and
 * starts the source, Update keeps its pitch current while playing, and StopSound or disabling the
 * component ends it.
 */
#include "engine/vehicle/CarAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/vehicle/CarController.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CarAudio)

void CarAudio::Reflect(Reflector<CarAudio>& r) {
  r.Field("engineClip", &CarAudio::engineClip)
      .Field("lowPitch", &CarAudio::lowPitch)
      .Field("highPitch", &CarAudio::highPitch)
      .Field("volume", &CarAudio::volume)
      .ReadOnly("playing", &CarAudio::playing)
      .ReadOnly("pitch", &CarAudio::pitch)
      .Method("StartSound", &CarAudio::StartSound)
      .Method("StopSound", &CarAudio::StopSound);
}

// Adds a source on first need. StopSound and Update look one up themselves, so they never create
// it.
AudioSource* CarAudio::Source() {
  AudioSource* s = game_object()->GetComponent<AudioSource>();
  if (!s) {
    s = game_object()->AddComponent<AudioSource>();
    s->playOnAwake = false;
  }
  return s;
}

void CarAudio::StartSound() {
  AudioSource* s = Source();
  s->clip = engineClip;
  s->loop = true;
  // Volume is copied here only, so a later change is heard at the next StartSound.
  s->volume = volume;
  s->pitch = pitch_;
  s->Play();
  playing_ = true;
}

void CarAudio::StopSound() {
  if (AudioSource* s = game_object()->GetComponent<AudioSource>()) s->Stop();
  playing_ = false;
}

void CarAudio::Update() {
  CarController* car = game_object()->GetComponent<CarController>();
  float revs = car ? car->Revs() : 0.f;
  // Pitches 0.8 and 2.0 at revs 0.5 give 1.4; without a car the result is lowPitch. It is computed
  // even while silent, so StartSound begins at the latest pitch.
  pitch_ = lowPitch + (highPitch - lowPitch) * revs;
  if (!playing_) return;
  if (AudioSource* s = game_object()->GetComponent<AudioSource>()) s->pitch = pitch_;
}

void CarAudio::OnDisable() {
  if (playing_) StopSound();
}

}  // namespace engine
