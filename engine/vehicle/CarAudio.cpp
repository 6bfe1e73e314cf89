/*
 * Drives a looping engine sound from the car's revs. Each frame turns revs into a pitch, which
 * reaches the SoundSource only between StartSound and StopSound; deactivation stops a running
 * sound.
 */
#include "engine/vehicle/CarAudio.h"

#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/vehicle/CarController.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(CarAudio)

void CarAudio::Reflect(Reflector<CarAudio>& r) {
  r.Field("engineSound", &CarAudio::engineSound)
      .Field("lowPitch", &CarAudio::lowPitch)
      .Field("highPitch", &CarAudio::highPitch)
      .Field("volume", &CarAudio::volume)
      .ReadOnly("playing", &CarAudio::playing)
      .ReadOnly("pitch", &CarAudio::pitch)
      .Method("StartSound", &CarAudio::StartSound)
      .Method("StopSound", &CarAudio::StopSound);
}

SoundSource* CarAudio::Source() {
  SoundSource* s = scene_object()->Get<SoundSource>();
  if (!s) {
    s = scene_object()->Add<SoundSource>();
    // StartSound alone decides when an added source plays.
    s->playOnCreate = false;
  }
  return s;
}

void CarAudio::StartSound() {
  SoundSource* s = Source();
  s->sound = engineSound;
  s->loop = true;
  s->volume = volume;
  s->pitch = pitch_;
  s->Play();
  playing_ = true;
}

void CarAudio::StopSound() {
  // Looks the source up directly, since Source() would add one just to stop it.
  if (SoundSource* s = scene_object()->Get<SoundSource>()) s->Stop();
  playing_ = false;
}

void CarAudio::OnFrame() {
  CarController* car = scene_object()->Get<CarController>();
  float revs = car ? car->Revs() : 0.f;
  // Kept current even while silent, so StartSound begins at the right pitch; by default, revs 0.5
  // give 0.8 + 1.7 * 0.5 = 1.65.
  pitch_ = lowPitch + (highPitch - lowPitch) * revs;
  if (!playing_) return;
  if (SoundSource* s = scene_object()->Get<SoundSource>()) s->pitch = pitch_;
}

void CarAudio::OnDeactivate() {
  if (playing_) StopSound();
}

}  // namespace engine
