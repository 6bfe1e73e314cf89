/*
 * Keeps the playing sounds in step with the listener. Sources and listeners enrol through Add,
 * while the Play methods create one-shots that this class owns until they finish. Each LateFrame
 * finds the listener, advances the clocks, drops what has ended and sends gain, pitch and
 * direction to the voices. The listener pose and master_ are shared by all of these calculations,
 * so FindListener has to run before sources and one-shots are applied.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Listener.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/internal/Voice.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr long kCameraSearchInterval = 30;  // frames between searches while no camera exists
}  // namespace

// A voice started by one of the Play methods: tied to a source, flat, or placed at a point.
// `owned` is kept beside `owner` because the reference empties when the source is destroyed; owned
// with no owner marks a shot to drop.
struct AudioSystem::OneShot {
  Voice voice;
  Ref<SoundSource> owner;
  bool owned = false;
  /// Heard the same everywhere (not placed at `position`).
  bool flat = false;
  glm::vec3 position{0.f};
  float volume = 1.f;
  float pitch = 1.f;
};

float Listener::volume() {
  return AudioSystem::Get().master_;
}
void Listener::SetVolume(float v) {
  AudioSystem::Get().master_ = std::clamp(v, 0.f, 1.f);
}

// EnsureOpen runs on each call, so a device closed earlier is opened again by the next use, unless
// sound is disabled.
AudioSystem& AudioSystem::Get() {
  AudioSystem& system = EngineContext::Current().Get<AudioSystem>();
  AudioDevice::EnsureOpen();
  return system;
}

// Defined here, where OneShot is complete, because the header only declares it and the vector of
// unique_ptr needs the full type.
AudioSystem::AudioSystem() = default;

AudioSystem::~AudioSystem() = default;

void AudioSystem::Add(SoundSource* source) {
  // Ids compare without looking each object up, so adding stays cheap with thousands of sources.
  const ObjectId id = source->Id();
  if (std::none_of(sources_.begin(), sources_.end(),
                   [id](const Ref<SoundSource>& r) { return r.Id() == id; }))
    sources_.emplace_back(source);
}
void AudioSystem::Remove(SoundSource* source) {
  std::erase_if(sources_, [source](const Ref<SoundSource>& r) { return !r || r.Get() == source; });
}
void AudioSystem::Add(Listener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.emplace_back(listener);
}
void AudioSystem::Remove(Listener* listener) {
  std::erase_if(listeners_, [listener](const Ref<Listener>& r) { return !r || r.Get() == listener; });
}

// The first enabled listener in order of enrolment wins, then the remembered camera, then the
// origin. The walk over all objects is costly, so it happens only on frames divisible by
// kCameraSearchInterval; a newly enabled camera may wait up to 29 frames. A disabled camera stays
// remembered until the next search and is followed again if re-enabled before it.
void AudioSystem::FindListener() {
  const Component* follow = nullptr;
  for (const Ref<Listener>& l : listeners_) {
    if (l && l->IsActiveAndEnabled()) {
      follow = l.Get();
      break;
    }
  }
  if (!follow) {
    if (!(camera_ && camera_->IsActiveAndEnabled()) && Time::frame_count() % kCameraSearchInterval == 0) {
      camera_ = nullptr;
      World::ForEachLiveObject([this](SceneObject& o) {
        // The walk is not stopped early, so this test makes the remaining visits cheap once a
        // camera is found.
        if (camera_ || !o.active_in_hierarchy()) return;
        for (auto& c : o.components())
          if (c->Type().name == "Camera" && c->IsActiveAndEnabled()) {
            camera_ = c.get();
            return;
          }
      });
    }
    if (camera_ && camera_->IsActiveAndEnabled()) follow = camera_.Get();
  }
  if (follow) {
    listener_position_ = follow->transform()->position();
    listener_rotation_ = follow->transform()->rotation();
  } else {
    listener_position_ = glm::vec3(0.f);
    listener_rotation_ = glm::quat(1.f, 0.f, 0.f, 0.f);
  }
}

// Returns a unit direction, so distance is heard only through the gain. The blend swings the
// direction from straight ahead towards the real one: with an unrotated listener at the origin, a
// sound at (10, 0, 0) and blend 0.5 mix to (0.5, 0, 0.5) and return about (0.71, 0, -0.71).
glm::vec3 AudioSystem::ToDevice(const glm::vec3& world, float spatial_blend) const {
  const glm::vec3 ahead(0.f, 0.f, 1.f);
  glm::vec3 local = glm::inverse(listener_rotation_) * (world - listener_position_);
  float distance = glm::length(local);
  // A sound at the listener has no direction, and dividing by its length would give NaN; the same
  // guard below catches a sound straight behind at blend 0.5, where the mix cancels out.
  glm::vec3 direction = distance > 1e-4f ? local / distance : ahead;
  glm::vec3 mixed = glm::mix(ahead, direction, std::clamp(spatial_blend, 0.f, 1.f));
  float length = glm::length(mixed);
  mixed = length > 1e-4f ? mixed / length : ahead;
  return {mixed.x, mixed.y, -mixed.z};  // the device looks down -z
}

void AudioSystem::ApplySource(SoundSource& s) {
  glm::vec3 position = s.transform()->position();
  float blend = std::clamp(s.spatial, 0.f, 1.f);
  float falloff = s.Attenuation(glm::distance(position, listener_position_));
  // Only the blended share falls off: blend 0.5 with falloff 0.2 gives 1 - 0.5 + 0.1 = 0.6. Mute
  // zeroes the gain but leaves the clock running.
  float gain = s.mute ? 0.f : std::clamp(s.volume, 0.f, 1.f) * master_ * (1.f - blend + blend * falloff);
  s.effective_gain_ = gain;
  s.voice().Apply(gain, s.pitch, s.loop, ToDevice(position, blend));
}

// An owned shot must still have its owner, which is dereferenced unchecked; Refresh and LateFrame
// leave out orphans first. It reads the source's current settings, so later changes of volume,
// pitch or mute reach shots already playing.
void AudioSystem::ApplyOneShot(OneShot& shot) {
  if (shot.owned) {
    SoundSource& s = *shot.owner;
    glm::vec3 position = s.transform()->position();
    float blend = std::clamp(s.spatial, 0.f, 1.f);
    float falloff = s.Attenuation(glm::distance(position, listener_position_));
    float gain = s.mute ? 0.f : std::clamp(s.volume * shot.volume, 0.f, 1.f) * master_ * (1.f - blend + blend * falloff);
    shot.voice.Apply(gain, s.pitch, false, ToDevice(position, blend));
    return;
  }
  const float gain = std::clamp(shot.volume, 0.f, 1.f) * master_;
  if (shot.flat) {
    shot.voice.Apply(gain, shot.pitch, false, ToDevice(listener_position_, 0.f));
    return;
  }
  float distance = glm::distance(shot.position, listener_position_);
  // Full at up to about 1 m, then inverse with distance and faded to zero at 500 m: at 10 m it is
  // 0.1 * 0.98 = 0.098.
  float falloff = 1.f / std::max(1.f, distance) * std::clamp(1.f - distance / 500.f, 0.f, 1.f);
  shot.voice.Apply(gain * falloff, shot.pitch, false, ToDevice(shot.position, 1.f));
}

void AudioSystem::PlayOnce(SoundSource* owner, std::shared_ptr<const Sound> clip, float volume_scale) {
  auto shot = std::make_unique<OneShot>();
  shot->owner = owner;
  shot->owned = true;
  shot->volume = volume_scale;
  shot->voice.Start(std::move(clip), false);
  // Applied at once with the last known listener pose, so the shot need not wait for the next
  // LateFrame to get its gain and direction.
  ApplyOneShot(*shot);
  one_shots_.push_back(std::move(shot));
}

void AudioSystem::PlayAtPoint(std::shared_ptr<const Sound> clip, const glm::vec3& position, float volume, float pitch) {
  auto shot = std::make_unique<OneShot>();
  shot->position = position;
  shot->volume = volume;
  shot->pitch = pitch;
  shot->voice.Start(std::move(clip), false);
  ApplyOneShot(*shot);
  one_shots_.push_back(std::move(shot));
}

void AudioSystem::PlayFlat(std::shared_ptr<const Sound> clip, float volume, float pitch) {
  auto shot = std::make_unique<OneShot>();
  shot->flat = true;
  shot->volume = volume;
  shot->pitch = pitch;
  shot->voice.Start(std::move(clip), false);
  ApplyOneShot(*shot);
  one_shots_.push_back(std::move(shot));
}

size_t AudioSystem::playing_count(const Sound& clip) const {
  // Compares clips by address, so an equal clip loaded again after the cache was cleared is not
  // counted.
  return size_t(std::count_if(one_shots_.begin(), one_shots_.end(),
                              [&clip](const std::unique_ptr<OneShot>& s) { return s->voice.clip().get() == &clip; }));
}

void AudioSystem::StopOneShotsOf(const SoundSource* owner) {
  std::erase_if(one_shots_, [owner](const std::unique_ptr<OneShot>& s) {
    return s->owned && (!s->owner || s->owner.Get() == owner);
  });
}

void AudioSystem::SceneUnloading(Scene&) {
  // The interface's clicks carry on through the change they caused.
  std::erase_if(one_shots_, [](const std::unique_ptr<OneShot>& s) { return !s->owned && !s->flat; });
}

// Moves no clock, so it can be called at any time without skipping sound. It passes over dead
// references and leaves their removal to LateFrame.
void AudioSystem::Refresh() {
  FindListener();
  for (const Ref<SoundSource>& s : sources_)
    if (s) ApplySource(*s);
  for (auto& shot : one_shots_)
    if (!shot->owned || shot->owner) ApplyOneShot(*shot);
}

void AudioSystem::LateFrame() {
  FindListener();
  const double seconds = Time::unscaled_frame();
  // Must come before the loop, which dereferences each source without a test.
  std::erase_if(sources_, [](const Ref<SoundSource>& s) { return !s; });
  for (const Ref<SoundSource>& s : sources_) {
    s->voice().Advance(seconds);
    ApplySource(*s);
  }
  // The predicate also advances the clock; erase_if calls it exactly once per shot. Orphans and
  // finished shots are gone before ApplyOneShot runs.
  std::erase_if(one_shots_, [seconds](const std::unique_ptr<OneShot>& s) {
    if (s->owned && !s->owner) return true;
    s->voice.Advance(seconds);
    return !s->voice.playing();
  });
  for (auto& shot : one_shots_) ApplyOneShot(*shot);
}

}  // namespace engine
