/*
 * Runs a playback clock of its own and mirrors it on an OpenAL source. Start, Stop, Seek and
 * SetPaused update the voice's state whether or not a source exists; only Apply creates one, so a
 * started voice is silent until then. Advance moves the clock without reading the device.
 */
#include "engine/audio/internal/Voice.h"

#include <AL/al.h>
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Time.h"

namespace engine {

Voice::~Voice() { ReleaseSource(); }

// A handle from an earlier device generation counts as dead, so no OpenAL call is made with it.
bool Voice::SourceLive() const { return source_ && source_generation_ == AudioDevice::generation(); }

void Voice::ReleaseSource() {
  if (SourceLive()) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    AudioDevice::ReleaseSource(source_, source_generation_);
  }
  source_ = 0;
}

void Voice::Start(std::shared_ptr<const Sound> clip, bool loop, double at_seconds) {
  ReleaseSource();
  clip_ = std::move(clip);
  loop_ = loop;
  // An empty clip never plays, which also keeps the length in Advance's fmod above zero.
  playing_ = clip_ && clip_->length() > 0;
  paused_ = false;
  time_ = 0;
  // Advance skips the frame in which the sound started, so that frame's time is not charged to it.
  start_frame_ = Time::frame_count();
  if (playing_) Seek(at_seconds);
}

void Voice::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  ReleaseSource();
}

void Voice::SetPaused(bool paused) {
  if (!playing_ || paused_ == paused) return;
  paused_ = paused;
  if (SourceLive()) paused ? alSourcePause(source_) : alSourcePlay(source_);
}

void Voice::Seek(double seconds) {
  if (!clip_) return;
  double length = clip_->length();
  // Stays a microsecond short of the end: seeking to 5 in a 2-second clip gives 1.999999.
  time_ = std::clamp(seconds, 0.0, std::max(0.0, length - 1e-6));
  if (SourceLive()) alSourcef(source_, AL_SEC_OFFSET, float(time_));
}

void Voice::Advance(double seconds) {
  if (!playing_ || paused_ || start_frame_ == Time::frame_count()) return;
  double length = clip_->length();
  time_ += seconds * pitch_;
  if (time_ < length) return;
  if (loop_) {
    // One step may span several loops: 1.7 s in a 0.5 s clip wraps to 0.2.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void Voice::Apply(float gain, float pitch, bool loop, const glm::vec3& al_position) {
  pitch_ = std::max(0.f, pitch);
  loop_ = loop;
  if (!playing_) return;
  // A source that was never made or has gone stale is built afresh, starting at the clock's
  // current time.
  if (!SourceLive()) {
    source_ = 0;
    unsigned buffer = AudioDevice::IsOpen() ? clip_->DeviceBuffer() : 0;
    if (!buffer) return;
    // Clears any older error so the check below concerns alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return;  // out of device voices: this one stays silent
    AudioDevice::TrackSource(source);
    source_ = source;
    source_generation_ = AudioDevice::generation();
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(source_, AL_BUFFER, ALint(buffer));
    alSourcef(source_, AL_SEC_OFFSET, float(time_));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_GAIN, gain);
    alSourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 8.f));
    alSource3f(source_, AL_POSITION, al_position.x, al_position.y, al_position.z);
    if (paused_) alSourcePause(source_);
    else alSourcePlay(source_);
    return;
  }
  alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(source_, AL_GAIN, gain);
  alSourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 8.f));
  alSource3f(source_, AL_POSITION, al_position.x, al_position.y, al_position.z);
}

}  // namespace engine
