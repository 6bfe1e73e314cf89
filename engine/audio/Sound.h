#pragma once
// A mono sound held in memory, named the way content names it.
//
// Clip names, as written in content ("clip": "gen:thruster") and passed to Sound::Load:
//   "gen:NAME"         a generated sound (AudioGenerators.h lists the names: thruster, hover_hum,
//                      explosion, tool_shot, fuse_hiss, engine, click, click_low, tone:HZ)
//   "gen:tone:440"     a generator taking one number after a second colon (here hertz)
//   "sounds/boom.wav"  a PCM or float WAV file under the content folder (an absolute path works
//                      too); stereo files are mixed down to mono so they can be placed in 3D
//   any other name     a clip made in code and announced with Sound::Register
// Clips are loaded once per name and shared; a name that cannot be loaded logs one error.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sound {
 public:
  Sound(std::string name, std::vector<float> samples, int sample_rate);
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  /// The clip for a content name (see the header comment), or null with a logged error.
  static std::shared_ptr<const Sound> Load(const std::string& name);
  /// Makes a clip made in code loadable by its name.
  static void Register(std::shared_ptr<const Sound> clip);
  /// Forgets every loaded clip (clips still held elsewhere stay alive).
  static void ClearCache();

  const std::string& name() const { return name_; }
  /// Samples in -1..1, one channel.
  const std::vector<float>& samples() const { return samples_; }
  /// Samples per second.
  int frequency() const { return sample_rate_; }
  /// Duration in seconds.
  float length() const { return sample_rate_ > 0 ? float(samples_.size()) / float(sample_rate_) : 0.f; }

  /// The sound device's buffer holding this clip, uploaded on first use (0 with no device).
  unsigned DeviceBuffer() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sample_rate_;
  mutable unsigned buffer_ = 0;
  mutable unsigned buffer_generation_ = 0;
};

}  // namespace engine
