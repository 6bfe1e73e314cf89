#pragma once
// Reading and writing RIFF WAVE files: 8, 16, 24 and 32-bit PCM and 32-bit float, any channel
// count (mixed down to mono when read).
#include <string>
#include <vector>

namespace engine {

class WavFile {
 public:
  struct Data {
    /// Mono samples in -1..1.
    std::vector<float> samples;
    /// Samples per second.
    int sample_rate = 0;
  };
  /// Reads a file; false with the reason in `error` when it is not a WAV this reader knows.
  static bool Read(const std::string& path, Data& out, std::string& error);
  /// Parses a whole file already in memory.
  static bool Parse(const std::vector<unsigned char>& bytes, Data& out, std::string& error);
  /// Writes mono 16-bit PCM; false when the file cannot be written.
  static bool Write(const std::string& path, const std::vector<float>& samples, int sample_rate);
};

}  // namespace engine
