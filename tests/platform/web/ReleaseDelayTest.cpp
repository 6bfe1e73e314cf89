// Releases that come before the game has seen their press wait a frame (built for the browser only).
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/web/ReleaseDelay.h"

using namespace engine;

namespace {

using Release = ReleaseDelay::Release;
constexpr Release kLeftButton{false, 0};
constexpr Release kKeyW{true, 23};

TEST(ReleaseDelay, AReleaseBeforeTheFrameThatSeesItsPressWaitsOneFrame) {
  ReleaseDelay delay;
  EXPECT_FALSE(delay.Pressed(kLeftButton));
  EXPECT_TRUE(delay.Defer(kLeftButton));   // pressed and released between two frames
  EXPECT_TRUE(delay.Due().empty());        // this frame sees the press held
  EXPECT_EQ(delay.Due(), std::vector<Release>{kLeftButton});  // the next one the release
  EXPECT_TRUE(delay.Due().empty());

  // Once the game has seen the press, its release goes through at once; other keys are not held back.
  EXPECT_FALSE(delay.Pressed(kKeyW));
  EXPECT_FALSE(delay.Defer(kLeftButton));
  EXPECT_TRUE(delay.Due().empty());
  EXPECT_FALSE(delay.Defer(kKeyW));
}

TEST(ReleaseDelay, APressAgainFirstLetsTheHeldBackReleaseOut) {
  for (int frames_between : {0, 1}) {
    ReleaseDelay delay;
    delay.Pressed(kLeftButton);
    delay.Defer(kLeftButton);
    for (int i = 0; i < frames_between; ++i) delay.Due();
    EXPECT_TRUE(delay.Pressed(kLeftButton)) << frames_between;  // the caller feeds the release before the press
    EXPECT_TRUE(delay.Due().empty()) << frames_between;
    EXPECT_TRUE(delay.Due().empty()) << frames_between;         // it is not fed a second time
  }
}

TEST(ReleaseDelay, TakingEverythingReleasesUnseenPressesAndHeldBackReleases) {
  ReleaseDelay delay;
  delay.Pressed(kLeftButton);
  delay.Defer(kLeftButton);
  delay.Due();
  delay.Pressed(kKeyW);  // not yet seen by the game
  std::vector<Release> all = delay.TakeAll();
  EXPECT_EQ(all, (std::vector<Release>{kLeftButton, kKeyW}));
  EXPECT_TRUE(delay.Due().empty());
  EXPECT_TRUE(delay.Due().empty());
  EXPECT_FALSE(delay.Defer(kKeyW));
}

}  // namespace
