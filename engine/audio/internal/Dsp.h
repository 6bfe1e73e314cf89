#pragma once
// Small signal-processing pieces for the generated sounds.
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::dsp {

constexpr float kPi = 3.14159265358979f;
/// Samples per second of every generated clip (AudioGenerators::kSampleRate).
constexpr float kRate = 44100.f;

/// Samples in `seconds` of sound.
inline size_t Samples(float seconds) { return size_t(seconds * kRate + 0.5f); }
/// A sine of `hz` hertz at `t` seconds.
inline float Sine(float hz, float t, float phase = 0) { return std::sin(2 * kPi * hz * t + phase); }
/// Rises from 0 to 1 over `seconds` (a soft attack without a click).
inline float Attack(float t, float seconds) { return std::fmin(1.f, t / seconds); }

/// A deterministic white-noise source in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) * (2.f / 4294967295.f) - 1.f;
  }
  uint32_t state;
};

/// A one-pole low-pass; cutoff in hertz.
class OnePole {
 public:
  float Low(float in, float cutoff, float rate) {
    float a = 1.f - std::exp(-2.f * kPi * cutoff / rate);
    z += a * (in - z);
    return z;
  }
  float High(float in, float cutoff, float rate) { return in - Low(in, cutoff, rate); }
  float z = 0;
};

/// A state-variable filter (trapezoidal form), stable under fast cutoff sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float in, float cutoff, float q, float rate) {
    float g = std::tan(kPi * std::fmin(cutoff, rate * 0.45f) / rate);
    float k = 1.f / q;
    float a1 = 1.f / (1.f + g * (g + k));
    float v3 = in - ic2;
    float v1 = a1 * ic1 + g * a1 * v3;
    float v2 = ic2 + g * v1;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return {v2, v1, in - k * v1 - v2};
  }
  float ic1 = 0, ic2 = 0;
};

/// Gentle saturation keeping peaks inside -1..1.
inline float SoftClip(float x) { return std::tanh(x); }

/// Scales so the loudest sample reaches `peak`.
inline void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::fmax(m, std::fabs(v));
  if (m > 0)
    for (float& v : s) v *= peak / m;
}

/// Makes a loop seamless: the `fade` samples past the loop's end are cross-faded into its start,
/// then dropped. `s` holds length + fade samples.
inline void CloseLoop(std::vector<float>& s, size_t fade) {
  if (s.size() <= fade * 2) return;
  size_t length = s.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    float t = float(i) / float(fade);
    float a = std::sqrt(t), b = std::sqrt(1.f - t);
    s[i] = s[i] * a + s[length + i] * b;
  }
  s.resize(length);
}

/// Short fades at both ends so one-shots start and stop without a click.
inline void FadeEnds(std::vector<float>& s, size_t in, size_t out) {
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= float(i) / float(in);
  for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

}  // namespace engine::dsp
