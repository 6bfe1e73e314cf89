/*
 * Synthesises the game's sounds as float samples at kRate. Generate splits an optional number off
 * the name, gives "tone" its own path and looks other names up in kGenerators, whose functions
 * each build a whole clip and return it by value. The makers here mix filtered noise with sines,
 * and the loops blend their noise over the seam. Filters and running phases carry state from one
 * sample to the next, so samples must be computed in order; the noise seeds are fixed.
 */
#include "engine/audio/AudioGenerators.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/audio/internal/Dsp.h"
#include "engine/audio/internal/FeedbackSounds.h"
#include "engine/core/FloatChars.h"

namespace engine {
namespace {

using namespace dsp;
// Clips are computed at kRate but labelled kSampleRate when loaded; if the two differed, pitch and
// length would be off.
static_assert(kRate == float(AudioGenerators::kSampleRate));

// One noise stream feeds three filters, so roar, rumble and hiss move together. The slow waves at
// 1.5, 6 and 11 Hz complete 3, 12 and 22 cycles in the 2 s loop and so meet at the seam; the extra
// `fade` samples are there for CloseLoop to blend the noise.
std::vector<float> Thruster() {
  const size_t length = Samples(2.f), fade = Samples(0.1f);
  std::vector<float> s(length + fade);
  Noise noise(101);
  Svf roar, hiss;
  OnePole rumble;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float w = noise.Next();
    float cutoff = 700 + 150 * Sine(1.5f, t);
    float body = roar.Process(w, cutoff, 0.8f, kRate).low;
    float low = rumble.Low(w, 110, kRate) * 4.f;
    float top = hiss.Process(w, 2600, 0.9f, kRate).band * 0.18f;
    float flutter = 1.f + 0.12f * Sine(6, t) + 0.06f * Sine(11, t, 1.f);
    s[i] = (body + low + top) * flutter;
  }
  CloseLoop(s, fade);
  for (float& v : s) v = SoftClip(v * 1.4f);
  Normalize(s, 0.8f);
  return s;
}

// Each sine has a whole number of hertz, so it closes by itself over the 1 s loop, and the 110 and
// 111 Hz pair beats exactly once per loop. Changing one to a fraction such as 110.5 would put a
// click at the seam. Only the air noise needs CloseLoop, which is why it is built apart.
std::vector<float> HoverHum() {
  const size_t length = Samples(1.f), fade = Samples(0.1f);
  std::vector<float> air(length + fade);
  Noise noise(202);
  OnePole lp;
  for (float& v : air) v = lp.Low(noise.Next(), 400, kRate) * 0.25f;
  CloseLoop(air, fade);
  std::vector<float> s(length);
  for (size_t i = 0; i < length; ++i) {
    float t = float(i) / kRate;
    float breathe = 0.85f + 0.15f * Sine(2, t);
    float hum = Sine(110, t) + 0.8f * Sine(111, t, 0.5f) + 0.45f * Sine(220, t) + 0.22f * Sine(330, t, 0.3f) +
                0.08f * Sine(440, t);
    s[i] = hum * breathe * 0.5f + air[i];
  }
  Normalize(s, 0.7f);
  return s;
}

std::vector<float> Explosion() {
  std::vector<float> s(Samples(2.5f));
  Noise noise(303);
  Svf boom;
  OnePole crack_hp, rumble;
  float thump_phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float w = noise.Next();
    float crack = crack_hp.High(w, 800, kRate) * std::exp(-t / 0.012f) * 1.2f;
    // Ramps up over the first 5 ms so the boom and thump do not start with a jump; the crack skips
    // it to stay sharp.
    float attack = std::fmin(1.f, t / 0.005f);
    float cutoff = 3000 * std::exp(-t / 0.15f) + 120;
    float body = boom.Process(w, cutoff, 0.9f, kRate).low * attack * std::exp(-t / 0.6f) * 1.6f;
    float tail = rumble.Low(w, 80, kRate) * std::exp(-t / 1.1f) * 6.f;
    // The pitch falls from 90 Hz towards 30 Hz, so the phase is summed step by step; sin(2 * kPi *
    // f * t) with a changing f would sweep wrongly.
    thump_phase += 2 * kPi * (60 * std::exp(-t / 0.3f) + 30) / kRate;
    float thump = std::sin(thump_phase) * attack * std::exp(-t / 0.25f) * 0.9f;
    s[i] = SoftClip((crack + body + tail + thump) * 1.5f);
  }
  Normalize(s, 0.95f);
  FadeEnds(s, 16, Samples(0.05f));
  return s;
}

std::vector<float> ToolShot() {
  std::vector<float> s(Samples(0.35f));
  Noise noise(404);
  Svf snap, body;
  float phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float w = noise.Next();
    // Sweeps from 2000 Hz down towards 300 Hz, passing about 925 Hz at 50 ms. The overtones below
    // use multiples of the same phase and so follow the sweep.
    phase += 2 * kPi * (300 + 1700 * std::exp(-t / 0.05f)) / kRate;
    float attack = std::fmin(1.f, t / 0.002f);
    float zap = (std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase)) * attack *
                std::exp(-t / 0.08f);
    float click = snap.Process(w, 3000, 1.5f, kRate).band * std::exp(-t / 0.01f) * 2.f;
    float thud = body.Process(w, 800, 0.7f, kRate).low * std::exp(-t / 0.05f) * 0.6f;
    s[i] = zap + click + thud;
  }
  Normalize(s, 0.85f);
  FadeEnds(s, 8, Samples(0.02f));
  return s;
}

std::vector<float> FuseHiss() {
  const size_t length = Samples(1.5f), fade = Samples(0.1f);
  std::vector<float> s(length + fade);
  Noise noise(505), pops(506);
  Svf hiss, sizzle, pop_filter;
  OnePole sputter;
  float pop_env = 0, pop_gain = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float w = noise.Next();
    float h = hiss.Process(w, 3000, 0.7f, kRate).high * 0.6f + sizzle.Process(w, 6000, 2.f, kRate).band * 0.3f;
    // Slow noise, clamped to -1..1, moves the hiss level between 0.4 and 1.
    float amount = 0.7f + 0.3f * std::fmax(-1.f, std::fmin(1.f, sputter.Low(noise.Next(), 8, kRate) * 12.f));
    // With noise uniform over -1..1 the chance per sample is 30 / kRate, about 30 crackles a
    // second. The crackles draw from their own stream, so their extra draw for loudness leaves the
    // hiss noise unchanged.
    if (pops.Next() > 1.f - 2.f * 30.f / kRate) {
      pop_env = 1;
      pop_gain = 0.5f + 0.5f * std::fabs(pops.Next());
    }
    float pop = pop_filter.Process(w * pop_env * pop_gain, 1800, 1.2f, kRate).band * 3.f;
    // Decays with a 2 ms time constant, whatever the sample rate; a new crackle sets it back to 1.
    pop_env *= std::exp(-1.f / (0.002f * kRate));
    s[i] = h * amount + pop;
  }
  CloseLoop(s, fade);
  Normalize(s, 0.6f);
  return s;
}

std::vector<float> Engine() {
  const size_t length = Samples(1.f), fade = Samples(0.1f);
  // An even count, so the strong and weak pulses still alternate across the seam.
  constexpr int kPulses = 40;
  std::vector<float> s(length, 0.f);
  Noise noise(606);
  const size_t tail = Samples(0.06f);
  for (int k = 0; k < kPulses; ++k) {
    float gain = (k % 2 ? 0.82f : 1.f) * (0.9f + 0.1f * noise.Next());
    // Computed from k each time instead of adding a rounded step: at 44100 samples the spacing is
    // 1102.5, giving starts 0, 1102, 2205, and the rounding never builds up.
    size_t start = size_t(k) * length / kPulses;
    for (size_t m = 0; m < tail; ++m) {
      float t = float(m) / kRate;
      float ring = std::sin(2 * kPi * 120 * t) + 0.5f * std::sin(2 * kPi * 260 * t + 0.7f) +
                   0.2f * std::sin(2 * kPi * 610 * t);
      // Each ring lasts 60 ms while pulses come every 25 ms, so rings overlap and must be added.
      // The modulo carries the last rings into the start of the buffer, which closes the loop
      // without a cross-fade.
      s[(start + m) % length] += gain * std::exp(-t / 0.012f) * ring;
    }
  }
  std::vector<float> rattle(length + fade);
  Svf band;
  for (float& v : rattle) v = band.Process(noise.Next(), 1500, 1.f, kRate).band * 0.12f;
  CloseLoop(rattle, fade);
  for (size_t i = 0; i < length; ++i) s[i] = SoftClip((s[i] + rattle[i]) * 1.2f);
  Normalize(s, 0.8f);
  return s;
}

// `decay` is the time constant of the tone in seconds and `peak` the level passed to Normalize; a
// short noise burst on top gives the attack its edge.
std::vector<float> Click(float hz, float decay, float peak, uint32_t seed) {
  std::vector<float> s(Samples(0.04f));
  Noise noise(seed);
  Svf tick;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = float(i) / kRate;
    float tone = Sine(hz, t) * std::exp(-t / decay);
    float edge = tick.Process(noise.Next(), 4000, 1.f, kRate).band * std::exp(-t / 0.002f);
    s[i] = tone + edge;
  }
  Normalize(s, peak);
  FadeEnds(s, 4, Samples(0.005f));
  return s;
}

std::vector<float> Tone(float hz) {
  // Whole cycles only, so the loop has no seam; the frequency stays within a hair of `hz`.
  float cycles = std::fmax(1.f, std::round(hz));
  // The length is fitted to the whole cycles: 440.4 Hz gives 440 cycles in 44060 samples, about
  // 440.399 Hz. Below 1 Hz one full cycle is kept, so 0.5 Hz takes 88200 samples. `hz` must be
  // above 0, which Generate checks.
  size_t n = size_t(std::lround(cycles * kRate / hz));
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = 0.5f * std::sin(2 * kPi * cycles * float(i) / float(n));
  return s;
}

/// The generators that take no argument, by name.
using Maker = std::vector<float> (*)();
// Lambdas without captures convert to the plain function pointer, which lets Click appear with
// several settings. The names are literals, so the views that Names returns stay valid.
constexpr std::pair<std::string_view, Maker> kGenerators[] = {
    {"thruster", Thruster},
    {"hover_hum", HoverHum},
    {"explosion", Explosion},
    {"tool_shot", ToolShot},
    {"fuse_hiss", FuseHiss},
    {"engine", Engine},
    {"click", [] { return Click(2000, 0.006f, 0.6f, 707); }},
    {"click_low", [] { return Click(1100, 0.008f, 0.45f, 708); }},
    {"hover", [] { return Click(3400, 0.002f, 0.22f, 709); }},
    {"footstep", feedback_sounds::Footstep},
    {"jump", feedback_sounds::Jump},
    {"land", feedback_sounds::Land},
    {"impact_wood", feedback_sounds::ImpactWood},
    {"impact_metal", feedback_sounds::ImpactMetal},
    {"impact_rubber", feedback_sounds::ImpactRubber},
    {"impact_ground", feedback_sounds::ImpactGround},
    {"spawn", feedback_sounds::Spawn},
    {"delete", feedback_sounds::Delete},
    {"weld", feedback_sounds::Weld},
    {"grab", feedback_sounds::Grab},
    {"drop", feedback_sounds::Drop},
    {"hum", feedback_sounds::Hum},
    {"freeze", feedback_sounds::Freeze},
    {"refuse", feedback_sounds::Refuse},
    {"undo", feedback_sounds::Undo},
};

}  // namespace

std::optional<std::vector<float>> AudioGenerators::Generate(std::string_view name) {
  std::string_view base = name;
  std::optional<float> arg;
  if (size_t colon = name.find(':'); colon != std::string_view::npos) {
    base = name.substr(0, colon);
    std::string_view text = name.substr(colon + 1);
    float v = 0;
    auto [end, err] = FloatFromChars(text.data(), text.data() + text.size(), v);
    // Requires the number to use up all the text, so "tone:440x" and "tone:440:2" yield nothing.
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    arg = v;
  }
  if (base == "tone") {
    float hz = arg.value_or(440.f);
    // Written as a negated test so that NaN fails too; the upper bound is half the sample rate,
    // 22050 Hz.
    if (!(hz > 0.f && hz < kRate / 2)) return std::nullopt;
    return Tone(hz);
  }
  // The table's generators take no number, so "click:5" is refused rather than played as "click".
  if (arg) return std::nullopt;
  for (const auto& [generator, make] : kGenerators)
    if (base == generator) return make();
  return std::nullopt;
}

std::vector<std::string_view> AudioGenerators::Names() {
  std::vector<std::string_view> names;
  for (const auto& entry : kGenerators) names.push_back(entry.first);
  // Added by hand because "tone" is not in the table.
  names.push_back("tone");
  return names;
}

}  // namespace engine
