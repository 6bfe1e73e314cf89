/*
 * Turns clip names into shared sample data and uploads it to the audio device when a voice needs
 * it. Load answers from a cache by name, and otherwise runs a generator or reads a WAV file.
 * DeviceBuffer converts the samples on first use and keeps the handle for as long as the same
 * device stays open.
 */
#include "engine/audio/Sound.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioGenerators.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace engine {
namespace {

constexpr std::string_view kGeneratorPrefix = "gen:";

/// Loaded clips by name; a null entry remembers a name that failed, so it is reported once.
std::map<std::string, std::shared_ptr<const Sound>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Sound>, std::less<>> cache;
  return cache;
}

std::shared_ptr<const Sound> LoadUncached(const std::string& name) {
  if (name.starts_with(kGeneratorPrefix)) {
    auto samples = AudioGenerators::Generate(std::string_view(name).substr(kGeneratorPrefix.size()));
    if (!samples) {
      Log::Error(Str("Sound: no generator called \"", name, "\""));
      return nullptr;
    }
    return std::make_shared<Sound>(name, std::move(*samples), AudioGenerators::kSampleRate);
  }
  std::filesystem::path path(name);
  // Relative names are taken from the content folder; absolute paths are used as they are.
  if (path.is_relative()) path = std::filesystem::path(Host::ContentFolder()) / path;
  WavFile::Data sound;
  std::string error;
  if (!WavFile::Read(path.string(), sound, error)) {
    Log::Error(Str("Sound: cannot load clip \"", name, "\": ", error));
    return nullptr;
  }
  return std::make_shared<Sound>(name, std::move(sound.samples), sound.sample_rate);
}

}  // namespace

Sound::Sound(std::string name, std::vector<float> samples, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate) {}

Sound::~Sound() {
  // The generation goes along because a buffer number from an earlier device is void and may now
  // belong to another clip.
  AudioDevice::ReleaseBuffer(buffer_, buffer_generation_);
}

std::shared_ptr<const Sound> Sound::Load(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto clip = LoadUncached(name);
  // Stores failures too, so a bad name stays null until ClearCache or a Register under that name.
  cache[name] = clip;
  return clip;
}

void Sound::Register(std::shared_ptr<const Sound> clip) {
  // Replaces any entry of that name, including a remembered failure. std::move is only a cast
  // here, so name() is read before the pointer is moved from.
  if (clip) Cache()[clip->name()] = std::move(clip);
}

void Sound::ClearCache() {
  Cache().clear();
}

unsigned Sound::DeviceBuffer() const {
  if (!AudioDevice::IsOpen() || samples_.empty()) return 0;
  // A handle counts only for the device generation it was made in; after a reopening the clip is
  // uploaded again.
  if (buffer_ && buffer_generation_ == AudioDevice::generation()) return buffer_;
  std::vector<int16_t> pcm(samples_.size());
  // Clamping comes before the conversion because a sample such as 1.2 would become 39320, beyond
  // the int16_t limit of 32767.
  std::transform(samples_.begin(), samples_.end(), pcm.begin(),
                 [](float s) { return int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); });
  // Clears any earlier error, so the check below reports only on this upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), sample_rate_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error(Str("Sound: the device refused clip \"", name_, "\""));
    if (buffer) alDeleteBuffers(1, &buffer);
    return 0;
  }
  AudioDevice::TrackBuffer(buffer);
  buffer_ = buffer;
  buffer_generation_ = AudioDevice::generation();
  return buffer_;
}

}  // namespace engine
