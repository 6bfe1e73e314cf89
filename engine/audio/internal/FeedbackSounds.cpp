/*
 * Synthesises short effects from sines, filtered noise and exponential envelopes. A one-shot sets
 * up its noise, filters and glides, then gives OneShot a lambda that returns one sample for a
 * time; Finish sets the level and fades the ends. The captured generators carry state from one
 * sample to the next, so the lambda has to run once per sample and in time order. Fixed noise
 * seeds make repeated calls produce the same samples. Hum is built apart from this path because it
 * has to loop.
 */
#include "engine/audio/internal/FeedbackSounds.h"

#include <cmath>
#include <initializer_list>

#include "engine/audio/internal/Dsp.h"

namespace engine::feedback_sounds {
namespace {

using namespace dsp;

/// One ringing mode of a struck body: hertz, seconds to fall to 1/e, and its share.
struct Mode {
  float hz, decay, gain;
};

// Keeps no state: the value depends on t alone. The sines all start at phase zero, so a strike
// begins at silence, and a mode with decay 0.06 is down to about 37% after 0.06 s.
float Ring(std::initializer_list<Mode> modes, float t) {
  float sum = 0;
  for (const Mode& m : modes) sum += m.gain * Sine(m.hz, t) * std::exp(-t / m.decay);
  return sum;
}

/// Finishes a one-shot: loudest sample at `peak`, short fades at both ends.
std::vector<float> Finish(std::vector<float> s, float peak) {
  // The level is set before the fades, which can only lower samples, so the result never exceeds
  // `peak`. At 44100 samples per second the fades last 16 samples (about 0.4 ms) and 882 samples
  // (20 ms).
  Normalize(s, peak);
  FadeEnds(s, 16, Samples(0.02f));
  return s;
}

/// A one-shot of `seconds`, each sample `sample(t)` at t seconds, finished to `peak`.
template <class Sample>
std::vector<float> OneShot(float seconds, float peak, Sample sample) {
  std::vector<float> s(Samples(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = sample(float(i) / kRate);
  return Finish(std::move(s), peak);
}

/// A sine whose pitch glides from `from` towards `to` hertz, closing the gap by 1/e every `glide` s.
class Glide {
 public:
  Glide(float from, float to, float glide) : from_(from), to_(to), glide_(glide) {}
  float Next(float t) {
    // The phase is summed step by step because the pitch changes; sin(2 * pi * hz * t) with a
    // moving hz would give the wrong pitch. Each call advances by one sample, whatever t is.
    // Gliding from 95 to 50 with 0.06 gives 50 + 45 * 0.37, about 66.6 Hz, at t = 0.06.
    phase_ += 2 * kPi * (to_ + (from_ - to_) * std::exp(-t / glide_)) / kRate;
    return std::sin(phase_);
  }

 private:
  float from_, to_, glide_, phase_ = 0;
};

}  // namespace

std::vector<float> Footstep() {
  Noise noise(811);
  Svf body, grit;
  return OneShot(0.18f, 0.6f, [&](float t) {
    // One draw feeds both filters, so thud and crunch are two bands of the same noise.
    float w = noise.Next();
    // Heel, then toe 40 ms later and softer.
    float toe = t > 0.04f ? 0.55f * std::exp(-(t - 0.04f) / 0.02f) : 0.f;
    float env = Attack(t, 0.002f) * std::exp(-t / 0.025f) + toe;
    float thud = body.Process(w, 700 * std::exp(-t / 0.08f) + 250, 0.8f, kRate).low * env;
    float crunch = grit.Process(w, 2600, 1.2f, kRate).band * env * 0.35f;
    float thump = Sine(85, t) * Attack(t, 0.003f) * std::exp(-t / 0.03f) * 0.35f;
    return thud + crunch + thump;
  });
}

std::vector<float> Jump() {
  Noise noise(812);
  Svf swish;
  return OneShot(0.28f, 0.45f, [&](float t) {
    // The band opens upwards from 600 Hz towards 2000 Hz, reaching about 1485 Hz after 0.08 s.
    float cutoff = 600 + 1400 * (1.f - std::exp(-t / 0.08f));
    float air = swish.Process(noise.Next(), cutoff, 1.4f, kRate).band * Attack(t, 0.03f) * std::exp(-t / 0.09f);
    float push = Sine(110, t) * Attack(t, 0.002f) * std::exp(-t / 0.025f) * 0.4f;
    return air + push;
  });
}

std::vector<float> Land() {
  Noise noise(813);
  Svf body, grit;
  Glide thump(95, 50, 0.06f);
  return OneShot(0.36f, 0.75f, [&](float t) {
    float w = noise.Next();
    float low = thump.Next(t) * Attack(t, 0.002f) * std::exp(-t / 0.08f);
    float dust = body.Process(w, 500, 0.7f, kRate).low * std::exp(-t / 0.05f) * 2.f;
    float scatter = grit.Process(w, 2200, 1.f, kRate).band * std::exp(-t / 0.04f) * 0.3f;
    // The factor 1.2 sets how hard the overlapping layers are saturated, not how loud the result
    // is, since Finish rescales it afterwards.
    return SoftClip((low + dust + scatter) * 1.2f);
  });
}

std::vector<float> ImpactWood() {
  Noise noise(821);
  Svf knock;
  return OneShot(0.3f, 0.8f, [&](float t) {
    // The higher modes die sooner, 0.015 s at 1640 Hz against 0.06 s at 210 Hz, so the knock
    // starts bright and ends dull.
    float hollow = Ring({{210, 0.06f, 1.f}, {465, 0.04f, 0.7f}, {905, 0.025f, 0.45f}, {1640, 0.015f, 0.25f}}, t);
    float strike = knock.Process(noise.Next(), 1300, 0.9f, kRate).band * std::exp(-t / 0.008f) * 2.5f;
    return (hollow + strike) * Attack(t, 0.001f);
  });
}

std::vector<float> ImpactMetal() {
  Noise noise(822);
  OnePole click;
  return OneShot(0.8f, 0.7f, [&](float t) {
    // The close pair at 412 and 417 Hz beats five times a second, which makes the ringing waver
    // instead of fading evenly.
    float clank = Ring({{412, 0.32f, 1.f},
                        {417, 0.3f, 0.5f},
                        {1093, 0.22f, 0.6f},
                        {1871, 0.16f, 0.45f},
                        {2934, 0.1f, 0.3f},
                        {4105, 0.06f, 0.2f}},
                       t);
    float hit = click.High(noise.Next(), 3000, kRate) * std::exp(-t / 0.004f) * 1.5f;
    return (clank + hit) * Attack(t, 0.0008f);
  });
}

std::vector<float> ImpactRubber() {
  Noise noise(823);
  OnePole soft;
  Glide bounce(190, 105, 0.05f);
  return OneShot(0.26f, 0.7f, [&](float t) {
    float body = bounce.Next(t) * std::exp(-t / 0.06f);
    float slap = soft.Low(noise.Next(), 900, kRate) * std::exp(-t / 0.015f) * 1.5f;
    return (body + slap) * Attack(t, 0.002f);
  });
}

std::vector<float> ImpactGround() {
  Noise noise(824);
  Svf dirt, grit;
  return OneShot(0.32f, 0.8f, [&](float t) {
    float w = noise.Next();
    // Gains here only balance the layers against each other; the final level comes from Finish.
    float thud = dirt.Process(w, 420, 0.8f, kRate).low * std::exp(-t / 0.05f) * 2.f;
    float low = Sine(62, t) * std::exp(-t / 0.07f) * 0.6f;
    float scatter = grit.Process(w, 2000, 1.f, kRate).band * std::exp(-t / 0.03f) * 0.25f;
    return (thud + low + scatter) * Attack(t, 0.0015f);
  });
}

std::vector<float> Spawn() {
  Noise noise(831);
  Svf air;
  Glide rise(220, 660, 0.09f);
  return OneShot(0.36f, 0.55f, [&](float t) {
    float bloom = rise.Next(t) * Attack(t, 0.01f) * std::exp(-t / 0.12f);
    float breath = air.Process(noise.Next(), 2800, 1.5f, kRate).band * Attack(t, 0.04f) * std::exp(-t / 0.07f) * 0.5f;
    // Enters 80 ms late, an octave above the 660 Hz that the glide approaches.
    float sparkle = t > 0.08f ? Sine(1320, t) * std::exp(-(t - 0.08f) / 0.08f) * 0.25f : 0.f;
    return bloom + breath + sparkle;
  });
}

std::vector<float> Delete() {
  Noise noise(832);
  OnePole poof;
  Glide fall(720, 140, 0.1f);
  return OneShot(0.36f, 0.55f, [&](float t) {
    float sweep = fall.Next(t) * Attack(t, 0.004f) * std::exp(-t / 0.1f);
    float puff = poof.Low(noise.Next(), 1200, kRate) * Attack(t, 0.01f) * std::exp(-t / 0.09f) * 2.f;
    return sweep + puff;
  });
}

std::vector<float> Weld() {
  Noise noise(833), sparks(834);
  Svf crackle;
  float spark_env = 0;
  return OneShot(0.5f, 0.7f, [&](float t) {
    // Sparks: sharp clicks, dense at first and thinning out.
    float density = 900.f * std::exp(-t / 0.12f) + 40.f;
    // Next is spread evenly over -1..1, so it exceeds 1 - 2p with chance p. Here p is density /
    // kRate: 940 / 44100 at the start, or about 940 sparks a second, thinning towards 40. The
    // second draw varies the spark's strength.
    if (sparks.Next() > 1.f - 2.f * density / kRate) spark_env = 0.6f + 0.4f * std::fabs(sparks.Next());
    float crack = crackle.Process(noise.Next() * spark_env, 4200, 1.6f, kRate).band * 2.f;
    // Applied once per sample, this shrinks the envelope by 1/e every 1.5 ms, about 66 samples.
    spark_env *= std::exp(-1.f / (0.0015f * kRate));
    float clunk = Sine(140, t) * Attack(t, 0.002f) * std::exp(-t / 0.05f) * 0.8f;
    float ring = Ring({{1240, 0.15f, 0.3f}, {1862, 0.1f, 0.15f}}, t);
    return crack + clunk + ring;
  });
}

std::vector<float> Grab() {
  Noise noise(841);
  Svf sweep;
  Glide catch_(170, 430, 0.06f);
  return OneShot(0.32f, 0.6f, [&](float t) {
    float rising = 1.f - std::exp(-t / 0.06f);
    // Kept in a variable because each Next call advances the phase; calling it again for the cube
    // below would raise the pitch.
    float tone = catch_.Next(t);
    float env = Attack(t, 0.008f) * std::exp(-t / 0.11f);
    float air = sweep.Process(noise.Next(), 500 + 2500 * rising, 2.f, kRate).band * env * 0.6f;
    return (tone + 0.3f * tone * tone * tone) * env + air;
  });
}

std::vector<float> Drop() {
  Noise noise(842);
  Svf sweep;
  Glide release(430, 150, 0.07f);
  return OneShot(0.3f, 0.5f, [&](float t) {
    float env = Attack(t, 0.004f) * std::exp(-t / 0.08f);
    float air = sweep.Process(noise.Next(), 2400 * std::exp(-t / 0.08f) + 300, 2.f, kRate).band * env * 0.5f;
    return release.Next(t) * env + air;
  });
}

std::vector<float> Hum() {
  // Whole cycles in one second (whole-hertz tones and modulation), so the loop has no seam.
  const size_t length = Samples(1.f), fade = Samples(0.1f);
  // The extra tenth of a second is what CloseLoop blends into the start and then drops, leaving
  // exactly `length` samples.
  std::vector<float> shimmer(length + fade);
  Noise noise(843);
  Svf band;
  for (float& v : shimmer) v = band.Process(noise.Next(), 1900, 3.f, kRate).band * 0.12f;
  CloseLoop(shimmer, fade);
  std::vector<float> s(length);
  for (size_t i = 0; i < length; ++i) {
    float t = float(i) / kRate;
    float pulse = 0.8f + 0.2f * Sine(4, t);
    // The 72 and 73 Hz tones beat once a second, so one full swell fits the loop.
    float hum = Sine(72, t) + 0.7f * Sine(73, t, 0.4f) + 0.4f * Sine(144, t) + 0.15f * Sine(216, t, 0.9f);
    s[i] = hum * pulse * 0.5f + shimmer[i] * pulse;
  }
  // Finish is not used here: its end fades would leave a dip at every repeat.
  Normalize(s, 0.45f);
  return s;
}

std::vector<float> Freeze() {
  Noise noise(844), cracks(845);
  OnePole hiss;
  float crack_env = 0;
  return OneShot(0.65f, 0.55f, [&](float t) {
    float chime = Ring({{2637, 0.3f, 0.5f}, {2649, 0.28f, 0.35f}, {3520, 0.22f, 0.35f}, {4186, 0.16f, 0.25f}}, t);
    // Unlike Weld's sparks, the density has no constant floor, so the cracks die away: 500 a
    // second at first, about 184 after 0.1 s.
    float density = 500.f * std::exp(-t / 0.1f);
    if (cracks.Next() > 1.f - 2.f * density / kRate) crack_env = 0.5f + 0.5f * std::fabs(cracks.Next());
    float crackle = hiss.High(noise.Next(), 5000, kRate) * crack_env;
    crack_env *= std::exp(-1.f / (0.001f * kRate));
    float lock = Sine(180, t) * Attack(t, 0.002f) * std::exp(-t / 0.03f) * 0.7f;
    return (chime * Attack(t, 0.004f) + crackle + lock);
  });
}

std::vector<float> Refuse() {
  OnePole dull;
  Glide buzz(150, 118, 0.08f);
  return OneShot(0.24f, 0.5f, [&](float t) {
    float x = buzz.Next(t);
    // At the sine's peak the input is 1.33 * 2 = 2.66, which tanh flattens to about 0.99, giving a
    // nearly square wave. The low-pass below then softens its edges.
    float square_ish = SoftClip((x + 0.33f * x * x * x) * 2.f);
    return dull.Low(square_ish, 900, kRate) * Attack(t, 0.004f) * std::exp(-t / 0.08f);
  });
}

std::vector<float> Undo() {
  Noise noise(846);
  Svf swoosh;
  Glide down(880, 420, 0.05f);
  return OneShot(0.3f, 0.5f, [&](float t) {
    float env = Attack(t, 0.01f) * std::exp(-t / 0.08f);
    // The band sweeps down from 3500 Hz towards 500 Hz, following the falling tone.
    float air = swoosh.Process(noise.Next(), 3000 * std::exp(-t / 0.07f) + 500, 1.5f, kRate).band * env * 0.7f;
    return down.Next(t) * env * 0.7f + air;
  });
}

}  // namespace engine::feedback_sounds
