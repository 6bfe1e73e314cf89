#pragma once
// The sound output. Opens the system's default device on first use; when none opens (servers,
// CI without a sound card, headless runs that disable it) every sound operation still works on
// the null path: sources keep their playback clocks, nothing is heard. Tests render through a
// loopback device to read the mixed samples.
#include <span>

namespace engine {

enum class AudioDeviceKind { None, Output, Loopback };

class AudioDevice {
 public:
  /// Opens the default output unless a device is open or sound is disabled; true when one is open.
  static bool EnsureOpen();
  /// Closes any device and opens a loopback device mixing stereo float at `sample_rate`;
  /// false (on the null path) when the library has no loopback support.
  static bool OpenLoopback(int sample_rate);
  /// Mixes `out.size() / 2` stereo frames from the loopback device; false for other devices.
  static bool RenderLoopback(std::span<float> out);
  /// Closes the device; playing sources carry on on the null path and resume on the next device.
  static void Close();
  /// Stays on the null path from now on (headless runs); Close and EnsureOpen keep to it.
  static void SetDisabled(bool disabled);
  static bool disabled();

  static AudioDeviceKind kind();
  static bool IsOpen() { return kind() != AudioDeviceKind::None; }
  /// Counts device openings; handles made for an earlier device are void.
  static unsigned generation();

  // For the audio layer's own buffers and voices (void once the device changes).
  static void TrackBuffer(unsigned buffer);
  static void ReleaseBuffer(unsigned buffer, unsigned buffer_generation);
  static void TrackSource(unsigned source);
  static void ReleaseSource(unsigned source, unsigned source_generation);
};

}  // namespace engine
