/*
 * Checks the playback state, clock and gain that the engine keeps for a source, without listening
 * to any output. The fixture registers a half-second clip, and time moves only through Frames at
 * 1/60 s each, so at normal pitch the clip lasts 30 frames. Expected times follow from that:
 * frames / 60 * pitch, wrapped at 0.5 for a loop. One-shots are counted by the audio system rather
 * than the source, so those tests compare counts before and after.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

constexpr int kRate = 44100;

class AudioSourceTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Half a second of sound, so clock arithmetic is easy to follow at 60 frames per second.
    AudioClip::Register(std::make_shared<AudioClip>("test:half", std::vector<float>(kRate / 2, 0.25f), kRate));
  }
  /// A source that does not play on its own.
  AudioSource* Source(const char* clip = "test:half") {
    engine::LifecycleBatch batch;
    auto* s = Make("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    // Keeps the source silent until a test calls Play, so the clock starts at a known frame.
    s->playOnAwake = false;
    return s;
  }
};

TEST_F(AudioSourceTest, PlayAndStopDriveIsPlayingAndTheClock) {
  AudioSource* s = Source();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(12);
  EXPECT_TRUE(s->isPlaying());
  // 12 frames at 1/60 s are 0.2 s. Stop then rewinds to 0, unlike Pause, which keeps the position.
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);
}

// playing and time are what the source should report after the given number of frames. A one-shot
// that has ended reads 0, not the clip's length.
struct ClockCase {
  const char* name;
  bool loop;
  float pitch;
  int frames;
  bool playing;
  float time;
};

class AudioSourceClockTest : public AudioSourceTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(AudioSourceClockTest, ClipEndsOrLoops) {
  const ClockCase& c = GetParam();
  AudioSource* s = Source();
  s->loop = c.loop;
  s->pitch = c.pitch;
  s->Play();
  Frames(c.frames);
  EXPECT_EQ(s->isPlaying(), c.playing);
  EXPECT_NEAR(s->time(), c.time, 1e-3f);
}

// The one-shot rows sit one frame either side of the end at frame 30, so rounding cannot decide
// them. 45 frames are 0.75 s: the loop wraps to 0.25, and at half pitch only 0.375 s of the clip
// has passed. At double pitch, 16 frames cover 0.533 s, just past the end.
INSTANTIATE_TEST_SUITE_P(Clips, AudioSourceClockTest,
                         ::testing::Values(ClockCase{"OneShotBeforeItsEnd", false, 1.f, 29, true, 29 / 60.f},
                                           ClockCase{"OneShotAfterItsEnd", false, 1.f, 31, false, 0.f},
                                           ClockCase{"LoopCarriesOn", true, 1.f, 45, true, 0.25f},
                                           ClockCase{"DoublePitchEndsInHalfTheTime", false, 2.f, 16, false, 0.f},
                                           ClockCase{"HalfPitchLastsTwiceAsLong", false, 0.5f, 45, true, 0.375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, PauseHoldsTheClock) {
  AudioSource* s = Source();
  s->Play();
  Frames(6);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A full second, twice the clip's length: a clock that still ran would have ended the clip.
  Frames(60);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->UnPause();
  Frames(6);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, SoundKeepsTimeWhenTheGameIsPaused) {
  AudioSource* s = Source();
  s->Play();
  engine::Time::SetTimeScale(0.f);
  Frames(12);
  // The time scale is global, so it is put back before the check. The clock still shows 12 frames'
  // worth, so sound runs on unscaled time.
  engine::Time::SetTimeScale(1.f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEnableAndDisablingStops) {
  engine::GameObject* o = Make("Radio");
  // Inactive while the component is added, so the clip is set before the source is first enabled.
  // playOnAwake is left alone, which makes this a check of its default too.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = "test:half";
  s->loop = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndEnd) {
  AudioSource* s = Source();
  auto& system = engine::AudioSystem::Get();
  size_t before = system.one_shot_count();
  s->PlayOneShot("test:half");
  // A one-shot does not count as the source playing. It is gone after 31 frames, one more than its
  // length.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system.one_shot_count(), before + 1);
  Frames(31);
  EXPECT_EQ(system.one_shot_count(), before);
}

TEST_F(AudioSourceTest, OneShotsEndWithTheirSource) {
  AudioSource* s = Source();
  auto& system = engine::AudioSystem::Get();
  size_t before = system.one_shot_count();
  s->PlayOneShot("test:half");
  engine::World::Destroy(s->game_object());
  // One frame is far less than the clip's 30, so only the loss of the source can have ended the
  // one-shot.
  Frames(1);
  EXPECT_EQ(system.one_shot_count(), before);
}

TEST_F(AudioSourceTest, UnknownClipIsReportedNotFatal) {
  engine::Log::SetQuiet(true);
  int errors = engine::Log::ErrorCount();
  AudioSource* s = Source("gen:no_such_sound");
  s->Play();
  s->PlayOneShot("sounds/missing.wav");
  // Each missing clip gives one error, and running on for two frames must not add more.
  Frames(2);
  engine::Log::SetQuiet(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
}

// Gain is 1 up to minDistance and 0 from maxDistance on. Between them it must fall strictly and
// stay at or under minDistance / d: at most 0.8 at 2.5 and 0.1 at 20.
TEST_F(AudioSourceTest, FalloffIsFullNearFadesWithDistanceAndEndsAtTheFarEdge) {
  AudioSource* s = Source();
  s->minDistance = 2.f;
  s->maxDistance = 40.f;
  EXPECT_EQ(s->Attenuation(0.f), 1.f);
  EXPECT_EQ(s->Attenuation(2.f), 1.f);
  EXPECT_EQ(s->Attenuation(40.f), 0.f);
  EXPECT_EQ(s->Attenuation(100.f), 0.f);
  float last = 1.f;
  for (float d = 2.5f; d < 40.f; d += 2.5f) {
    float a = s->Attenuation(d);
    EXPECT_LT(a, last) << d;
    EXPECT_LE(a, 2.f / d) << d;
    last = a;
  }
}

TEST_F(AudioSourceTest, GainFollowsDistanceToTheListener) {
  AudioSource* s = Source();
  s->spatialBlend = 1.f;
  s->loop = true;
  s->Play();
  s->transform()->SetPosition({0, 0, 1});
  Frames(1);
  float near = s->effectiveGain();
  s->transform()->SetPosition({0, 0, 50});
  Frames(1);
  // A ratio keeps the check independent of the exact gain up close.
  EXPECT_LT(s->effectiveGain(), near * 0.1f);
  // With no spatial blend the distance is ignored, so the gain is back to 1 although the source is
  // still at 50.
  s->spatialBlend = 0.f;
  Frames(1);
  EXPECT_FLOAT_EQ(s->effectiveGain(), 1.f);
  s->mute = true;
  Frames(1);
  EXPECT_EQ(s->effectiveGain(), 0.f);
  // Muting silences the source but does not stop it.
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
