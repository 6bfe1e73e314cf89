/*
 * Owns the single OpenAL device and context, and keeps lists of the buffers and sources made on
 * it. EnsureOpen and OpenLoopback both go through MakeContext and set the kind last, so a kind
 * other than None means a current context exists. Close tears everything down and advances the
 * generation, by which the release functions recognise handles of an earlier device. There is no
 * locking around this shared state.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct DeviceState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  AudioDeviceKind kind = AudioDeviceKind::None;
  // Advances on opening and on closing. Starting at 1, the first device runs as generation 2 and
  // closing it gives 3, so handles recorded with 2 no longer match.
  unsigned generation = 1;
  bool disabled = false;
  // Set before the first attempt at the default output, so a missing device is not searched for on
  // every sound. Only SetDisabled(false) clears it.
  bool tried_output = false;
  std::vector<unsigned> buffers;
  std::vector<unsigned> sources;
#ifndef __EMSCRIPTEN__
  LPALCRENDERSAMPLESSOFT render = nullptr;
#endif
};

DeviceState& D() {
  static DeviceState state;
  return state;
}

// Expects d.device to be open and takes charge of it: on failure the device is closed and both
// pointers are null again. The caller sets the kind after success.
bool MakeContext(const ALCint* attributes) {
  DeviceState& d = D();
  d.context = alcCreateContext(d.device, attributes);
  if (!d.context || !alcMakeContextCurrent(d.context)) {
    Log::Warning("Sound: the device opened but no mixing context could be made; sound is off");
    if (d.context) alcDestroyContext(d.context);
    alcCloseDevice(d.device);
    d.context = nullptr;
    d.device = nullptr;
    return false;
  }
  alDistanceModel(AL_NONE);  // distance falloff is computed per source by the audio layer
  ++d.generation;
  return true;
}

}  // namespace

bool AudioDevice::EnsureOpen() {
  DeviceState& d = D();
  if (d.kind != AudioDeviceKind::None) return true;
  if (d.disabled || d.tried_output) return false;
  d.tried_output = true;
  d.device = alcOpenDevice(nullptr);
  if (!d.device) {
    Log::Info("Sound: no output device; playing silently");
    return false;
  }
  if (!MakeContext(nullptr)) return false;
  d.kind = AudioDeviceKind::Output;
  // The static registers the handler only once, however often the device is opened. D() has built
  // its state before this point, so at exit the handler runs before that state is destroyed.
  static const bool close_at_exit = [] { return std::atexit([] { AudioDevice::Close(); }) == 0; }();
  (void)close_at_exit;
  return true;
}

bool AudioDevice::OpenLoopback(int sample_rate) {
  Close();
  DeviceState& d = D();
  if (d.disabled) return false;
#ifdef __EMSCRIPTEN__
  (void)sample_rate;
  return false;
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log::Warning("Sound: the library has no loopback device");
    return false;
  }
  // These functions belong to an extension, so they are looked up at run time and may be null.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  d.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !d.render) return false;
  d.device = open(nullptr);
  if (!d.device) return false;
  // Pairs of key and value, ended by a zero. The format must match RenderLoopback, which passes a
  // float buffer of interleaved stereo.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sample_rate, 0};
  if (!MakeContext(attributes)) return false;
  d.kind = AudioDeviceKind::Loopback;
  return true;
#endif
}

bool AudioDevice::RenderLoopback(std::span<float> out) {
  DeviceState& d = D();
  if (d.kind != AudioDeviceKind::Loopback) return false;
#ifdef __EMSCRIPTEN__
  (void)out;
  return false;
#else
  // The library counts frames, not floats: a span of 960 floats asks for 480 frames.
  d.render(d.device, out.data(), ALCsizei(out.size() / 2));
  return true;
#endif
}

void AudioDevice::Close() {
  DeviceState& d = D();
  if (d.kind == AudioDeviceKind::None) return;
  // Sources go first, because OpenAL refuses to delete a buffer still attached to a source. Both
  // need the context, which is therefore released afterwards, and the device closes last.
  if (!d.sources.empty()) alDeleteSources(ALsizei(d.sources.size()), d.sources.data());
  if (!d.buffers.empty()) alDeleteBuffers(ALsizei(d.buffers.size()), d.buffers.data());
  d.sources.clear();
  d.buffers.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(d.context);
  alcCloseDevice(d.device);
  d.context = nullptr;
  d.device = nullptr;
  d.kind = AudioDeviceKind::None;
  ++d.generation;
}

void AudioDevice::SetDisabled(bool disabled) {
  // The flag is set before closing, so EnsureOpen already refuses. Enabling again only permits a
  // new attempt; the device opens at the next EnsureOpen.
  D().disabled = disabled;
  if (disabled) Close();
  else D().tried_output = false;
}
bool AudioDevice::disabled() { return D().disabled; }
AudioDeviceKind AudioDevice::kind() { return D().kind; }
unsigned AudioDevice::generation() { return D().generation; }

void AudioDevice::TrackBuffer(unsigned buffer) { D().buffers.push_back(buffer); }

void AudioDevice::ReleaseBuffer(unsigned buffer, unsigned buffer_generation) {
  DeviceState& d = D();
  // Close has already deleted handles of an older generation, and their numbers may since have
  // been given out again, so they must not be deleted here.
  if (!buffer || buffer_generation != d.generation || d.kind == AudioDeviceKind::None) return;
  std::erase(d.buffers, buffer);
  alDeleteBuffers(1, &buffer);
}

void AudioDevice::TrackSource(unsigned source) { D().sources.push_back(source); }

void AudioDevice::ReleaseSource(unsigned source, unsigned source_generation) {
  DeviceState& d = D();
  if (!source || source_generation != d.generation || d.kind == AudioDeviceKind::None) return;
  // Removed from the list so that Close does not delete the source a second time.
  std::erase(d.sources, source);
  alSourceStop(source);
  alDeleteSources(1, &source);
}

}  // namespace engine
