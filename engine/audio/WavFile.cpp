/*
 * Converts between RIFF WAVE bytes and mono float samples. Read loads the whole file and hands it
 * to Parse, which walks the chunks first and decodes afterwards, so the format and data chunks may
 * come in either order. The output is touched only after the checks have passed, so a failed parse
 * leaves it as it was. Write emits a fixed 44-byte header followed by 16-bit samples.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// The top byte is widened to unsigned first, since shifting a byte of 128 or more by 24 would
// overflow a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

float SampleAt(const unsigned char* p, int bits, bool is_float) {
  if (is_float) {
    float f;
    std::memcpy(&f, p, 4);
    // A NaN or infinity becomes silence, so it cannot spoil the channel sum in Parse.
    return std::isfinite(f) ? f : 0.f;
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1 and 128 gives 0.
    case 8: return (float(p[0]) - 128.f) / 128.f;
    case 16: return float(int16_t(U16(p))) / 32768.f;
    // The three bytes fill the top of the word so that the shift back down carries the sign: FF FF
    // FF becomes -1, not 16777215.
    case 24: return float(int32_t((uint32_t(p[0]) << 8) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 24)) >> 8) / 8388608.f;
    default: return float(int32_t(U32(p))) / 2147483648.f;
  }
}

void Put32(std::ofstream& f, uint32_t v) {
  unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  f.write(reinterpret_cast<char*>(b), 4);
}
void Put16(std::ofstream& f, uint16_t v) {
  unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
  f.write(reinterpret_cast<char*>(b), 2);
}

}  // namespace

bool WavFile::Read(const std::string& path, Data& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Parse(bytes, out, error);
}

bool WavFile::Parse(const std::vector<unsigned char>& bytes, Data& out, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
    error = "not a RIFF WAVE file";
    return false;
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* data = nullptr;
  size_t data_size = 0;
  for (size_t pos = 12; pos + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + pos;
    size_t size = U32(chunk + 4);
    size_t available = bytes.size() - pos - 8;
    if (!std::memcmp(chunk, "fmt ", 4)) {
      if (size < 16 || size > available) {
        error = "damaged format chunk";
        return false;
      }
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = int(U32(chunk + 12));
      bits = U16(chunk + 22);
      if (format == 0xFFFE && size >= 26) format = U16(chunk + 32);  // extensible: the sub-format's tag
    } else if (!std::memcmp(chunk, "data", 4)) {
      data = chunk + 8;
      data_size = std::min(size, available);  // a truncated file keeps what it has
    }
    // Chunks are padded to an even length, so a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  if (!format) {
    error = "no format chunk";
    return false;
  }
  if (!data) {
    error = "no data chunk";
    return false;
  }
  bool is_float = format == 3;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(is_float && bits == 32)) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
    return false;
  }
  if (channels < 1 || rate < 1000 || rate > 384000) {
    error = "implausible channel count or sample rate";
    return false;
  }
  size_t frame_bytes = size_t(channels) * size_t(bits / 8);
  // Integer division drops an incomplete last frame: 10 bytes of 4-byte frames give 2.
  size_t frames = data_size / frame_bytes;
  out.sample_rate = rate;
  out.samples.assign(frames, 0.f);
  for (size_t i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += SampleAt(data + i * frame_bytes + size_t(c) * (bits / 8), bits, is_float);
    out.samples[i] = std::clamp(sum / float(channels), -1.f, 1.f);
  }
  return true;
}

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sample_rate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  uint32_t data_size = uint32_t(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
  Put32(f, 36 + data_size);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);
  Put16(f, 1);
  Put32(f, uint32_t(sample_rate));
  Put32(f, uint32_t(sample_rate) * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, data_size);
  // Clamping before scaling keeps the value inside 16 bits, from -32767 to 32767.
  for (float s : samples) Put16(f, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  return bool(f);
}

}  // namespace engine
