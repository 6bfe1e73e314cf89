/*
 * Plays generated tones through a loopback device and measures the mixed samples, so the tests
 * judge what would be heard rather than what a source reports. A test makes a looping source,
 * plays it, runs a frame, then renders some output and takes its loudness or frequency. The
 * fixture opens the device before each test and closes it afterwards. Rendering pulls audio
 * separately from game frames, so a change to a source needs a frame first and then a short render
 * to settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSource.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::AudioDevice;
using engine::SoundSource;

// Used both to open the device and to convert between seconds and samples; the measurements are
// wrong if the two differ.
constexpr int kRate = 44100;

class AudioLoopbackTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    const bool open = AudioDevice::OpenLoopback(kRate);
#ifdef __EMSCRIPTEN__
    if (!open) GTEST_SKIP() << "the browser's OpenAL mixes in Web Audio: there is no loopback device to read";
#endif
    ASSERT_TRUE(open) << "OpenAL Soft should offer ALC_SOFT_loopback";
  }
  // Undoes SetUp in reverse: the scene fixture is torn down while the device is still open.
  void TearDown() override {
    SceneFixture::TearDown();
    AudioDevice::Close();
  }
  SoundSource* Source(const char* clip) {
    // The batch lasts until the return, so the fields below are all set inside it, before the
    // source is handed to the test.
    engine::LifecycleBatch batch;
    auto* s = Make("Speaker")->Add<SoundSource>();
    s->sound = clip;
    s->loop = true;
    s->playOnCreate = false;
    return s;
  }
  /// The left channel of `seconds` of mixed output.
  static std::vector<float> Render(float seconds) {
    // The frame count is truncated before it is doubled, so the buffer always holds whole left and
    // right pairs: 0.05 s gives 2205 frames and 4410 floats.
    std::vector<float> stereo(size_t(seconds * kRate) * 2);
    EXPECT_TRUE(AudioDevice::RenderLoopback(stereo));
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i];
    return left;
  }
  // Root mean square, summed in double to limit rounding over many samples. Silence gives 0; an
  // empty vector would give NaN, so render a length above zero.
  static float Rms(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return float(std::sqrt(e / double(s.size())));
  }
  /// Frequency from the spacing of rising zero crossings (interpolated between samples).
  static float Frequency(const std::vector<float>& s) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) {
      // Strict on one side only, so a sample of exactly zero is counted once and the divisor below
      // is never zero.
      if (s[i - 1] < 0.f && s[i] >= 0.f) {
        // From -0.1 to 0.3 the crossing lies a quarter of the way, at i - 1 + 0.25.
        double at = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
        if (first < 0) first = at;
        last = at;
        ++crossings;
      }
    }
    // N crossings enclose N - 1 periods. Three crossings at samples 100, 200 and 300 give 2 *
    // 44100 / 200 = 441 Hz; fewer than two give 0.
    return crossings > 1 ? float((crossings - 1) * kRate / (last - first)) : 0.f;
  }
};

struct PitchCase {
  const char* clip;
  float pitch;
  // The expected result, the clip's own tone times the pitch: 440 * 1.5 = 660.
  float hertz;
};

class LoopbackPitchTest : public AudioLoopbackTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(LoopbackPitchTest, PlayedToneIsHeardAtItsPitch) {
  const PitchCase& c = GetParam();
  SoundSource* s = Source(c.clip);
  s->pitch = c.pitch;
  s->Play();
  Frames(1);
  Render(0.05f);  // past the start
  std::vector<float> out = Render(0.5f);
  // Rules out silence first, since a frequency read from near-silent output would mean little.
  EXPECT_GT(Rms(out), 0.1f);
  EXPECT_NEAR(Frequency(out), c.hertz, c.hertz * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Tones, LoopbackPitchTest,
                         ::testing::Values(PitchCase{"gen:tone:440", 1.f, 440.f}, PitchCase{"gen:tone:440", 1.5f, 660.f},
                                           PitchCase{"gen:tone:250", 1.f, 250.f}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                           // Test names come from the expected frequency, so two cases with the
                           // same whole number of hertz would clash.
                           return std::to_string(static_cast<int>(info.param.hertz)) + "Hz";
                         });

TEST_F(AudioLoopbackTest, StoppedAndFarSourcesAreQuiet) {
  SoundSource* s = Source("gen:tone:440");
  s->spatial = 1.f;
  s->minDistance = 1.f;
  s->maxDistance = 100.f;
  s->transform()->SetPosition({0, 0, 1});
  // The device applies changes over its next mixing period; a short render lets them settle.
  auto settled = [] {
    Render(0.05f);
    return Rms(Render(0.2f));
  };
  s->Play();
  Frames(1);
  float near = settled();
  // Still inside maxDistance, so this checks fading rather than the cut-off at the far edge.
  s->transform()->SetPosition({0, 0, 30});
  Frames(1);
  float far = settled();
  s->Stop();
  Frames(1);
  float stopped = settled();
  EXPECT_GT(near, 0.1f);
  EXPECT_LT(far, near * 0.1f);
  EXPECT_LT(stopped, 1e-4f);
}

TEST_F(AudioLoopbackTest, SoundPlayingAcrossADeviceChangeCarriesOn) {
  SoundSource* s = Source("gen:tone:440");
  s->Play();
  Frames(3);
  // Opens the device again while the source plays, without calling Play again. The source loops,
  // so it cannot have ended by itself, and the render shows it is audible on the new device, not
  // merely flagged as playing.
  ASSERT_TRUE(AudioDevice::OpenLoopback(kRate));
  Frames(1);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GT(Rms(Render(0.1f)), 0.1f);
}

}  // namespace
