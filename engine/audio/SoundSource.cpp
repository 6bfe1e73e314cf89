/*
 * Turns a component's settings into playback by joining three parts: the resolved sound cached
 * here, the voice that holds the clock, and the audio system. Play hands the cached sound to the
 * voice and, when the component is active, has the audio system apply the settings at once.
 * One-shots bypass the voice and go straight to the audio system. Activation registers the source
 * before playing; deactivation stops both kinds of sound before removing it.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/Voice.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SoundSource)

void SoundSource::Reflect(Reflector<SoundSource>& r) {
  r.Field("sound", &SoundSource::sound)
      .Field("loop", &SoundSource::loop)
      .Field("volume", &SoundSource::volume)
      .Field("pitch", &SoundSource::pitch)
      .Field("spatial", &SoundSource::spatial)
      .Field("minDistance", &SoundSource::minDistance)
      .Field("maxDistance", &SoundSource::maxDistance)
      .Field("playOnCreate", &SoundSource::playOnCreate)
      .Field("mute", &SoundSource::mute)
      .ReadOnly("isPlaying", &SoundSource::isPlaying)
      .ReadOnly("time", &SoundSource::time)
      .Method("Play", &SoundSource::Play)
      .Method("Stop", &SoundSource::Stop)
      .Method("Pause", &SoundSource::Pause)
      .Method("Resume", &SoundSource::Resume)
      .Method("PlayOnce", &SoundSource::PlayOnceByName);
}

SoundSource::SoundSource() : voice_(std::make_unique<Voice>()) {}
SoundSource::~SoundSource() = default;

Voice& SoundSource::voice() {
  return *voice_;
}

std::shared_ptr<const Sound> SoundSource::resolved_sound() {
  // The name is the cache key, so a load that returned null is remembered too and is not tried
  // again until the name changes. Both names start empty, so an unnamed source returns null
  // without a load.
  if (sound != resolved_name_) {
    resolved_name_ = sound;
    resolved_ = Sound::Load(sound);
  }
  return resolved_;
}

void SoundSource::SetSound(std::shared_ptr<const Sound> c) {
  if (!c) {
    sound.clear();
    resolved_name_.clear();
    resolved_ = nullptr;
    return;
  }
  if (Sound::Load(c->name()) != c) Sound::Register(c);
  // Setting both names together makes the next resolved_sound call return this object instead of
  // loading by name.
  sound = resolved_name_ = c->name();
  resolved_ = std::move(c);
}

void SoundSource::Play() {
  auto c = resolved_sound();
  if (!c) {
    if (sound.empty()) Log::Warning(Str("SoundSource on ", scene_object()->name, ": Play with no sound"));
    return;
  }
  AudioSystem& system = AudioSystem::Get();
  voice_->Start(std::move(c), loop);
  if (IsActiveAndEnabled()) system.ApplySource(*this);
}

void SoundSource::Stop() {
  voice_->Stop();
}
void SoundSource::Pause() {
  voice_->SetPaused(true);
}
void SoundSource::Resume() {
  voice_->SetPaused(false);
}
bool SoundSource::isPlaying() const {
  return voice_->playing() && !voice_->paused();
}
float SoundSource::time() const {
  return float(voice_->time());
}
void SoundSource::SetTime(float seconds) {
  voice_->Seek(seconds);
}

void SoundSource::PlayOnce(const std::string& sound_name, float volume_scale) {
  PlayOnce(Sound::Load(sound_name), volume_scale);
}

void SoundSource::PlayOnce(std::shared_ptr<const Sound> one_shot, float volume_scale) {
  if (!one_shot || !IsActiveAndEnabled()) return;
  AudioSystem::Get().PlayOnce(this, std::move(one_shot), volume_scale);
}

void SoundSource::PlayAt(const std::string& sound_name, const glm::vec3& position, float volume, float pitch) {
  if (auto c = Sound::Load(sound_name)) AudioSystem::Get().PlayAtPoint(std::move(c), position, volume, pitch);
}

void SoundSource::PlayFlat(const std::string& sound_name, float volume, float pitch) {
  if (auto c = Sound::Load(sound_name)) AudioSystem::Get().PlayFlat(std::move(c), volume, pitch);
}

float SoundSource::Attenuation(float distance) const {
  float near = std::max(0.01f, minDistance);
  // With far never below near, equal edges are caught by the two returns below, and far - near is
  // never zero in the division. Edges 10 and 50 at distance 40 give 0.25 * sqrt(0.25) = 0.125.
  float far = std::max(near, maxDistance);
  if (distance <= near) return 1.f;
  if (distance >= far) return 0.f;
  // Inverse-distance falloff, bent down so it meets zero at the far edge without a step.
  float inverse = near / distance;
  float edge = (far - distance) / (far - near);
  return inverse * std::sqrt(edge);
}

void SoundSource::OnActivate() {
  AudioSystem::Get().Add(this);
  // The name check keeps an unnamed source from logging Play's warning at each activation.
  if (playOnCreate && !sound.empty()) Play();
}

void SoundSource::OnDeactivate() {
  voice_->Stop();
  AudioSystem& system = AudioSystem::Get();
  system.StopOneShotsOf(this);
  system.Remove(this);
}

}  // namespace engine
