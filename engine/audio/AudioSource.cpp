/*
 * Lets an object play clips by driving one Voice, which keeps the playback clock, while
 * AudioSystem works out gain and position. Play resolves the clip name, starts the voice and
 * applies the settings at once. One-shots are handed to AudioSystem with their own voices, so they
 * overlap the main clip. Enabling joins the system's list; disabling ends both the clip and its
 * one-shots.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/Voice.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .ReadOnly("isPlaying", &AudioSource::isPlaying)
      .ReadOnly("time", &AudioSource::time)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", &AudioSource::PlayOneShotMethod);
}

AudioSource::AudioSource() : voice_(std::make_unique<Voice>()) {}
AudioSource::~AudioSource() = default;

Voice& AudioSource::voice() { return *voice_; }

// Loads only when the name differs from the last one tried. A failed load is remembered as well,
// so the same bad name gives null without another attempt.
std::shared_ptr<const AudioClip> AudioSource::clipAsset() {
  if (clip != resolved_name_) {
    resolved_name_ = clip;
    resolved_ = AudioClip::Load(clip);
  }
  return resolved_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
  if (!c) {
    clip.clear();
    resolved_name_.clear();
    resolved_ = nullptr;
    return;
  }
  // Registers only when the name does not already lead to this very clip.
  if (AudioClip::Load(c->name()) != c) AudioClip::Register(c);
  // Both names change together, so the next clipAsset() returns this clip without a load.
  clip = resolved_name_ = c->name();
  resolved_ = std::move(c);
}

void AudioSource::Play() {
  auto c = clipAsset();
  if (!c) {
    if (clip.empty()) Log::Warning(Str("AudioSource on ", game_object()->name, ": Play with no clip"));
    return;
  }
  AudioSystem& system = AudioSystem::Get();
  voice_->Start(std::move(c), loop);
  // Sends the settings now; otherwise the device source would wait for the next LateFrame.
  if (IsActiveAndEnabled()) system.ApplySource(*this);
}

void AudioSource::Stop() { voice_->Stop(); }
void AudioSource::Pause() { voice_->SetPaused(true); }
void AudioSource::UnPause() { voice_->SetPaused(false); }
bool AudioSource::isPlaying() const { return voice_->playing() && !voice_->paused(); }
float AudioSource::time() const { return float(voice_->time()); }
void AudioSource::SetTime(float seconds) { voice_->Seek(seconds); }

void AudioSource::PlayOneShot(const std::string& clip_name, float volume_scale) {
  PlayOneShot(AudioClip::Load(clip_name), volume_scale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale) {
  if (!one_shot || !IsActiveAndEnabled()) return;
  AudioSystem::Get().PlayOneShot(this, std::move(one_shot), volume_scale);
}

void AudioSource::PlayClipAtPoint(const std::string& clip_name, const glm::vec3& position, float volume) {
  if (auto c = AudioClip::Load(clip_name)) AudioSystem::Get().PlayAtPoint(std::move(c), position, volume);
}

// With minDistance 1 and maxDistance 500, a listener 10 m away gets 0.1 * sqrt(490 / 499), about
// 0.099. The lower bounds keep near above zero and far at or beyond near; when the two are equal
// an early return is taken before the division by far - near.
float AudioSource::Attenuation(float distance) const {
  float near = std::max(0.01f, minDistance);
  float far = std::max(near, maxDistance);
  if (distance <= near) return 1.f;
  if (distance >= far) return 0.f;
  // Inverse-distance falloff, bent down so it meets zero at the far edge without a step.
  float inverse = near / distance;
  float edge = (far - distance) / (far - near);
  return inverse * std::sqrt(edge);
}

void AudioSource::OnEnable() {
  AudioSystem::Get().Add(this);
  if (playOnAwake && !clip.empty()) Play();
}

// Stopping also rewinds, so a paused or half-played clip does not resume on re-enable.
void AudioSource::OnDisable() {
  voice_->Stop();
  AudioSystem& system = AudioSystem::Get();
  system.StopOneShotsOf(this);
  system.Remove(this);
}

}  // namespace engine
