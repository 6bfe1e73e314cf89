#pragma once
// One playing sound: a clip, a playback clock kept in game frames (the authority for isPlaying
// and time, identical with and without a device), and the device source mirroring it.
#include <glm/glm.hpp>
#include <memory>

#include "engine/audio/Sound.h"

namespace engine {

class Voice {
 public:
  Voice() = default;
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  /// Starts `clip` from `at_seconds`.
  void Start(std::shared_ptr<const Sound> clip, bool loop, double at_seconds = 0);
  void Stop();
  void SetPaused(bool paused);
  /// Moves the clock by `seconds` of real time at the current pitch; ends a one-shot at its end.
  void Advance(double seconds);
  /// Sends gain, pitch, loop and the listener-relative position (OpenAL axes) to the device,
  /// making the device source when there is a device and the voice plays.
  void Apply(float gain, float pitch, bool loop, const glm::vec3& al_position);
  void Seek(double seconds);

  bool playing() const { return playing_; }
  bool paused() const { return paused_; }
  double time() const { return time_; }
  const std::shared_ptr<const Sound>& clip() const { return clip_; }

 private:
  void ReleaseSource();
  bool SourceLive() const;

  std::shared_ptr<const Sound> clip_;
  double time_ = 0;
  float pitch_ = 1;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  long start_frame_ = -2;
  unsigned source_ = 0;
  unsigned source_generation_ = 0;
};

}  // namespace engine
