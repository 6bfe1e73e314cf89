/*
 * Checks the playback state, clock and gain of sound sources by stepping frames and reading the
 * source back, without listening to any output. The fixture registers a half-second clip under a
 * test name, and sources refer to it by that name. At 60 frames per second 30 frames reach its end
 * at normal pitch, and the expected times follow from that. One-shots are tracked through the
 * shared audio system instead, by comparing its count with the count before the test acted.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Sound;
using engine::SoundSource;

constexpr int kRate = 44100;

class SoundSourceTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Half a second of sound, so clock arithmetic is easy to follow at 60 frames per second.
    Sound::Register(std::make_shared<Sound>("test:half", std::vector<float>(kRate / 2, 0.25f), kRate));
  }
  /// A source that does not play on its own.
  SoundSource* Source(const char* clip = "test:half") {
    // Held until the return so that the clip and playOnCreate are set within the batch; otherwise
    // the source might start before it is told not to.
    engine::LifecycleBatch batch;
    auto* s = Make("Speaker")->Add<SoundSource>();
    s->sound = clip;
    s->playOnCreate = false;
    return s;
  }
};

TEST_F(SoundSourceTest, PlayAndStopDriveIsPlayingAndTheClock) {
  SoundSource* s = Source();
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  Frames(12);
  EXPECT_TRUE(s->isPlaying());
  // 12 frames at 1/60 s are 0.2 s. Stop then rewinds the clock to 0, unlike Pause.
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.f);
}

struct ClockCase {
  const char* name;
  bool loop;
  float pitch;
  int frames;
  bool playing;
  // Position within the clip in seconds, not time elapsed since Play; 0 once a one-shot has ended.
  float time;
};

class SoundSourceClockTest : public SoundSourceTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SoundSourceClockTest, SoundEndsOrLoops) {
  const ClockCase& c = GetParam();
  SoundSource* s = Source();
  s->loop = c.loop;
  s->pitch = c.pitch;
  s->Play();
  Frames(c.frames);
  EXPECT_EQ(s->isPlaying(), c.playing);
  EXPECT_NEAR(s->time(), c.time, 1e-3f);
}

// The clock advances by frames / 60 * pitch. Looping for 45 frames gives 0.75 s, which wraps past
// the 0.5 s clip to 0.25; half pitch gives 0.75 * 0.5 = 0.375; double pitch passes the end at 16
// frames, 0.533 s. The one-shot cases use 29 and 31 frames, leaving a frame on either side of the
// exact end, where rounding could decide the result.
INSTANTIATE_TEST_SUITE_P(
    Clips, SoundSourceClockTest,
    ::testing::Values(ClockCase{"OneShotBeforeItsEnd", false, 1.f, 29, true, 29 / 60.f},
                      ClockCase{"OneShotAfterItsEnd", false, 1.f, 31, false, 0.f},
                      ClockCase{"LoopCarriesOn", true, 1.f, 45, true, 0.25f},
                      ClockCase{"DoublePitchEndsInHalfTheTime", false, 2.f, 16, false, 0.f},
                      ClockCase{"HalfPitchLastsTwiceAsLong", false, 0.5f, 45, true, 0.375f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundSourceTest, PauseHoldsTheClock) {
  SoundSource* s = Source();
  s->Play();
  Frames(6);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // A full second, twice the clip's length, so a clock that kept running would have ended the
  // sound.
  Frames(60);
  EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
  s->Resume();
  Frames(6);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(SoundSourceTest, SoundKeepsTimeWhenTheGameIsPaused) {
  SoundSource* s = Source();
  s->Play();
  // The sound's clock must follow unscaled time. The scale is shared state, so it is put back
  // before the check.
  engine::Time::SetScale(0.f);
  Frames(12);
  engine::Time::SetScale(1.f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
}

TEST_F(SoundSourceTest, PlayOnCreatePlaysOnActivateAndDisablingStops) {
  engine::SceneObject* o = Make("Radio");
  // Inactive while the component is added, so the clip and loop flag are in place before
  // activation starts it. playOnCreate is not set here, so the test also relies on it being on by
  // default.
  o->SetActive(false);
  auto* s = o->Add<SoundSource>();
  s->sound = "test:half";
  s->loop = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundSourceTest, OneShotsPlayBesideTheSoundAndEnd) {
  SoundSource* s = Source();
  auto& system = engine::AudioSystem::Get();
  size_t before = system.one_shot_count();
  s->PlayOnce("test:half");
  // One-shots do not affect the source's own playing state; the audio system counts them
  // separately.
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(system.one_shot_count(), before + 1);
  // 31 frames are about 0.517 s, just past the clip's end.
  Frames(31);
  EXPECT_EQ(system.one_shot_count(), before);
}

TEST_F(SoundSourceTest, OneShotsEndWithTheirSource) {
  SoundSource* s = Source();
  auto& system = engine::AudioSystem::Get();
  size_t before = system.one_shot_count();
  s->PlayOnce("test:half");
  engine::World::Destroy(s->scene_object());
  // One frame is far short of the half-second clip, so the count can drop only because the source
  // went away. The source must not be used after this.
  Frames(1);
  EXPECT_EQ(system.one_shot_count(), before);
}

TEST_F(SoundSourceTest, UnknownSoundIsReportedNotFatal) {
  engine::Log::SetQuiet(true);
  int errors = engine::Log::ErrorCount();
  SoundSource* s = Source("gen:no_such_sound");
  s->Play();
  s->PlayOnce("sounds/missing.wav");
  Frames(2);
  engine::Log::SetQuiet(false);
  EXPECT_FALSE(s->isPlaying());
  // One error from Play and one from PlayOnce; the frames that follow must not report them again.
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 2);
}

TEST_F(SoundSourceTest, FalloffIsFullNearFadesWithDistanceAndEndsAtTheFarEdge) {
  SoundSource* s = Source();
  s->minDistance = 2.f;
  s->maxDistance = 40.f;
  EXPECT_EQ(s->Attenuation(0.f), 1.f);
  EXPECT_EQ(s->Attenuation(2.f), 1.f);
  EXPECT_EQ(s->Attenuation(40.f), 0.f);
  EXPECT_EQ(s->Attenuation(100.f), 0.f);
  float last = 1.f;
  // Samples distances from 2.5 to 37.5. The gain must fall at every step and stay at or below
  // minDistance / d, for example at most 0.1 at distance 20.
  for (float d = 2.5f; d < 40.f; d += 2.5f) {
    float a = s->Attenuation(d);
    EXPECT_LT(a, last) << d;
    EXPECT_LE(a, 2.f / d) << d;
    last = a;
  }
}

TEST_F(SoundSourceTest, GainFollowsDistanceToTheListener) {
  SoundSource* s = Source();
  s->spatial = 1.f;
  s->loop = true;
  s->Play();
  s->transform()->SetPosition({0, 0, 1});
  // A frame runs after each change before the gain is read, so that the new position, spatial or
  // mute setting has been applied.
  Frames(1);
  float near = s->effectiveGain();
  s->transform()->SetPosition({0, 0, 50});
  Frames(1);
  EXPECT_LT(s->effectiveGain(), near * 0.1f);
  // With spatial at 0 distance stops mattering: the source is still 50 away, yet its gain is 1.
  s->spatial = 0.f;
  Frames(1);
  EXPECT_FLOAT_EQ(s->effectiveGain(), 1.f);
  s->mute = true;
  Frames(1);
  EXPECT_EQ(s->effectiveGain(), 0.f);
  // Muting silences the sound without stopping it.
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace
