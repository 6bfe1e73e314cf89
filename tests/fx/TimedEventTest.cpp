// A timed event fires once after its delay, in game time unless told to count real time.
#include <gtest/gtest.h>

#include "engine/fx/TimedEvent.h"
#include "engine/scene/Time.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Builds a single timer per test and counts its elapsed callbacks in a shared counter, then steps
// frames to compare the delay with scaled and with unscaled time.
class TimedEventTest : public testing_support::SceneFixture {
 protected:
  TimedEvent* Timer(float delay, bool unscaled) {
    auto* t = Make("Timer")->Add<TimedEvent>();
    t->delay = delay;
    t->unscaledTime = unscaled;
    t->onElapsed.AddListener([this](const ArgValue&) { ++fired; });
    return t;
  }
  int fired = 0;
};

TEST_F(TimedEventTest, FiresOnceAfterItsDelayInGameTime) {
  TimedEvent* t = Timer(0.5f, false);
  // At 60 frames a second 0.5 s is 30 frames, so 29 stop just short and the two after the pause
  // pass it.
  Frames(29);
  EXPECT_EQ(fired, 0);
  Time::SetScale(0);
  Frames(60);
  EXPECT_EQ(fired, 0) << "paused game time holds it";
  Time::SetScale(1);
  Frames(2);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(t->fired());
  Frames(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimedEventTest, RealTimeRunsOnWhilePaused) {
  Timer(0.5f, true);
  Time::SetScale(0);
  Frames(32);
  EXPECT_EQ(fired, 1);
}

}  // namespace
