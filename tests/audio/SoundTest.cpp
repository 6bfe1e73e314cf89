/*
 * Checks where sound samples come from: built-in generators chosen by a "gen:" name, and WAV files
 * read from the content folder. The generator tests load each clip by name and measure its samples
 * for range, loudness and a clean ending. The WAV tests go both through the file system, writing a
 * file and loading it as a sound, and straight to the parser with headers built in memory. The
 * content folder and the log's quiet flag are shared state, so tests that change them put them
 * back before checking results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioGenerators.h"
#include "engine/audio/Sound.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Sound;
using engine::WavFile;

struct GeneratorCase {
  const char* name;
  bool loop;
  // A lower bound on the clip's length, not its exact duration.
  float min_seconds;
};

class GeneratorTest : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(GeneratorTest, MakesBoundedAudibleSoundAndSeamlessLoops) {
  const GeneratorCase& c = GetParam();
  auto clip = Sound::Load(std::string("gen:") + c.name);
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  EXPECT_GE(clip->length(), c.min_seconds);
  float peak = 0, largest_step = 0;
  double energy = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Must come before the maximum is taken: std::max(peak, NaN) keeps the old peak, so a NaN
    // would otherwise slip past the range check.
    ASSERT_TRUE(std::isfinite(s[i]));
    peak = std::max(peak, std::fabs(s[i]));
    energy += double(s[i]) * s[i];
    // The biggest jump between neighbouring samples, used below as the measure of what is normal
    // for this clip. The first sample has no neighbour before it.
    if (i) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
  }
  EXPECT_LE(peak, 1.f);
  EXPECT_GT(std::sqrt(energy / double(s.size())), 0.02) << "too quiet to hear";
  // A loop plays the last sample and then the first, so that jump may be no larger than one
  // already inside the clip. A one-shot has no seam and must instead end near silence, as stopping
  // at a high sample would click.
  if (c.loop)
    EXPECT_LE(std::fabs(s.back() - s.front()), largest_step) << "the loop seam clicks";
  else
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "a one-shot should fade out";
}

INSTANTIATE_TEST_SUITE_P(
    Generators, GeneratorTest,
    ::testing::Values(GeneratorCase{"thruster", true, 1.f}, GeneratorCase{"hover_hum", true, 0.5f},
                      GeneratorCase{"explosion", false, 1.5f}, GeneratorCase{"tool_shot", false, 0.2f},
                      GeneratorCase{"fuse_hiss", true, 1.f}, GeneratorCase{"engine", true, 0.5f},
                      GeneratorCase{"click", false, 0.02f}, GeneratorCase{"click_low", false, 0.02f},
                      GeneratorCase{"hover", false, 0.02f}, GeneratorCase{"tone", true, 0.5f},
                      GeneratorCase{"footstep", false, 0.1f}, GeneratorCase{"jump", false, 0.1f},
                      GeneratorCase{"land", false, 0.2f}, GeneratorCase{"impact_wood", false, 0.1f},
                      GeneratorCase{"impact_metal", false, 0.3f}, GeneratorCase{"impact_rubber", false, 0.1f},
                      GeneratorCase{"impact_ground", false, 0.1f}, GeneratorCase{"spawn", false, 0.2f},
                      GeneratorCase{"delete", false, 0.2f}, GeneratorCase{"weld", false, 0.3f},
                      GeneratorCase{"grab", false, 0.2f}, GeneratorCase{"drop", false, 0.2f},
                      GeneratorCase{"hum", true, 1.f}, GeneratorCase{"freeze", false, 0.3f},
                      GeneratorCase{"refuse", false, 0.1f}, GeneratorCase{"undo", false, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the generators' own list, so a name added there is covered even without a row in the table
// above.
TEST(SoundTest, EveryGeneratorNameMakesASound) {
  for (std::string_view name : engine::AudioGenerators::Names())
    EXPECT_TRUE(engine::AudioGenerators::Generate(name)) << name;
}

TEST(SoundTest, SoundsAreSharedByName) {
  // Compares pointers: both loads must return the same object, not equal copies. The tone's
  // frequency is part of the name, so 440 and 220 are separate sounds.
  EXPECT_EQ(Sound::Load("gen:click"), Sound::Load("gen:click"));
  EXPECT_NE(Sound::Load("gen:tone:440"), Sound::Load("gen:tone:220"));
}

TEST(SoundTest, BadGeneratorNamesAreReported) {
  engine::Log::SetQuiet(true);
  int errors = engine::Log::ErrorCount();
  EXPECT_FALSE(Sound::Load("gen:thunder"));
  EXPECT_FALSE(Sound::Load("gen:tone:loud"));
  EXPECT_FALSE(Sound::Load("gen:tone:-5"));
  // Only some generators take a parameter: a number after "tone" is valid, one after "thruster" is
  // an error.
  EXPECT_FALSE(Sound::Load("gen:thruster:2"));
  EXPECT_FALSE(Sound::Load("gen:thunder"));  // remembered: reported once
  engine::Log::SetQuiet(false);
  // Five failed loads, four errors, because the repeated name is not reported twice.
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 4);
}

class WavTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::FreshTempDir("wav");
    // The writing test puts its file in this subfolder so that it can be loaded by a path relative
    // to the content folder.
    std::filesystem::create_directories(dir / "sounds");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Path(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(WavTest, WrittenFileReadsBackThroughTheContentFolder) {
  std::vector<float> ramp;
  // Runs from about -0.833 to 0.832, inside the range of -1 to 1, so no sample is clipped on
  // writing.
  for (int i = 0; i < 1000; ++i) ramp.push_back(float(i - 500) / 600.f);
  ASSERT_TRUE(WavFile::Write(Path("sounds/ramp.wav"), ramp, 22050));
  std::string old_content = engine::Host::ContentFolder();
  engine::Host::SetContentFolder(dir.string());
  auto clip = Sound::Load("sounds/ramp.wav");
  // Restored before the assertion below, which would leave the test early and keep later tests
  // pointed at the temporary folder.
  engine::Host::SetContentFolder(old_content);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 22050);
  ASSERT_EQ(clip->samples().size(), ramp.size());
  // The tolerance is about two steps of a 16-bit sample (1/32768 each), allowing for rounding when
  // writing and reading.
  for (size_t i = 0; i < ramp.size(); i += 97) EXPECT_NEAR(clip->samples()[i], ramp[i], 1.f / 16000);
}

// Builds the 44-byte header of a WAV file; the caller appends data_bytes of sample data. Values
// are not checked, so tests can also describe invalid formats.
std::vector<unsigned char> Header(int format, int channels, int rate, int bits, uint32_t data_bytes) {
  std::vector<unsigned char> b;
  // Writes the low n bytes of v, lowest first as the format requires: 8000 (0x1F40) in four bytes
  // becomes 40 1F 00 00.
  auto put = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data chunk's own header make 36, plus the data.
  put(36 + data_bytes, 4);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(16, 4);
  put(uint32_t(format), 2);
  put(uint32_t(channels), 2);
  put(uint32_t(rate), 4);
  // Bytes per second, then bytes per frame across channels: 8-bit stereo at 8000 gives 16000 and
  // 2.
  put(uint32_t(rate * channels * bits / 8), 4);
  put(uint32_t(channels * bits / 8), 2);
  put(uint32_t(bits), 2);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put(data_bytes, 4);
  return b;
}

TEST(WavParseTest, StereoIsMixedToMonoAcrossSampleFormats) {
  // 8-bit stereo: left full up, right silent.
  auto eight = Header(1, 2, 8000, 8, 4);
  // 8-bit samples are unsigned with silence at 128. Left is (255 - 128) / 128, about 0.99, and
  // averaging it with a silent right gives about 0.5 in each of the two frames.
  eight.insert(eight.end(), {255, 128, 255, 128});
  // 24-bit mono: one negative half-scale sample.
  auto twenty_four = Header(1, 1, 8000, 24, 3);
  // Lowest byte first, this is 0xC00000, which as a signed 24-bit value is -4194304; divided by
  // 8388608 it gives -0.5.
  twenty_four.insert(twenty_four.end(), {0x00, 0x00, 0xC0});
  WavFile::Data sound;
  std::string error;
  ASSERT_TRUE(WavFile::Parse(eight, sound, error)) << error;
  ASSERT_EQ(sound.samples.size(), 2u);
  EXPECT_NEAR(sound.samples[0], 0.5f, 0.01f);
  // Parses into the same object again; a size of 1 shows that the earlier samples were replaced,
  // not added to.
  ASSERT_TRUE(WavFile::Parse(twenty_four, sound, error)) << error;
  ASSERT_EQ(sound.samples.size(), 1u);
  EXPECT_NEAR(sound.samples[0], -0.5f, 1e-4f);
}

TEST(WavParseTest, DamagedOrForeignFilesAreRefusedWithAReason) {
  auto truncated = Header(1, 1, 8000, 16, 4);
  // Cuts the file right after the format chunk's tag and size, so the fields they announce are
  // missing.
  truncated.resize(20);
  // Format tag 2 is not plain PCM, which is 1.
  auto compressed = Header(2, 1, 8000, 4, 0);
  auto no_channels = Header(1, 0, 8000, 16, 0);
  // Twelve bytes, as long as the RIFF, size and WAVE fields together, so its content is wrong
  // rather than its length.
  std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
  for (const auto& [bytes, reason] :
       std::vector<std::pair<std::vector<unsigned char>, std::string>>{{text, "not a RIFF"},
                                                                       {truncated, "format"},
                                                                       {compressed, "unsupported"},
                                                                       {no_channels, "channel"}}) {
    WavFile::Data sound;
    std::string error;
    EXPECT_FALSE(WavFile::Parse(bytes, sound, error));
    // Looks for a fragment of the message, so the wording may change as long as it still names the
    // cause.
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
