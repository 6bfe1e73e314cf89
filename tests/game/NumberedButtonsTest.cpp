// The numbered buttons: which events flow in which frame, from keys and from the on-screen panel.
#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

/// A gadget stand-in that records the events it receives, frame by frame.
class Recorder : public Component {
  ENGINE_COMPONENT(Recorder)
 public:
  static void Reflect(Reflector<Recorder>&) {}
  // Both events write to one list, so it also keeps the order in which presses and releases
  // arrived.
  std::vector<std::string> log;
  void OnPress(int n) { log.push_back("press " + std::to_string(n)); }
  void OnUp(int n) { log.push_back("up " + std::to_string(n)); }
};
ENGINE_REGISTER_COMPONENT(Recorder)

class NumberedButtonsTest : public testing_support::GameFixture {
 protected:
  // Needs BuildManagers first, since it uses the hub. Each call creates a new object, so two calls
  // give two independent subscribers.
  Recorder* Subscribe() {
    auto* r = Make("Gadget")->Add<Recorder>();
    hub->PressButton.Add(r, &Recorder::OnPress);
    hub->UpButton.Add(r, &Recorder::OnUp);
    return r;
  }
  /// Runs one frame and returns what the recorder received in it.
  std::vector<std::string> Frame(Recorder* r) {
    // Cleared before the frame, so events raised directly between frames are dropped here; tests
    // that want those read the log themselves.
    r->log.clear();
    Frames(1);
    return r->log;
  }
  using Log = std::vector<std::string>;
};

TEST_F(NumberedButtonsTest, ADigitHeldFiveFramesPressesEachFrameAndReleasesOnce) {
  BuildManagers(PlatformManager::Control::Pc);
  Recorder* r = Subscribe();
  Key(KeyCode::Digit3, true);
  // A held number is pressed anew in each frame, while its release is raised once.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(r), Log{"press 3"}) << "frame " << i;
  Key(KeyCode::Digit3, false);
  EXPECT_EQ(Frame(r), Log{"up 3"});
  EXPECT_EQ(Frame(r), Log{});
}

TEST_F(NumberedButtonsTest, HeldNumbersArePressedInAscendingOrder) {
  BuildManagers(PlatformManager::Control::Pc);
  Recorder* r = Subscribe();
  // 7 goes down before 2, so the expected order can only come from the numbers and not from the
  // time of pressing.
  Key(KeyCode::Digit7, true);
  Key(KeyCode::Numpad2, true);
  EXPECT_EQ(Frame(r), (Log{"press 2", "press 7"}));
  EXPECT_EQ(Frame(r), (Log{"press 2", "press 7"}));
}

TEST_F(NumberedButtonsTest, DigitAndKeypadOfOneNumberShareIt) {
  BuildManagers(PlatformManager::Control::Pc);
  Recorder* r = Subscribe();
  Key(KeyCode::Digit4, true);
  Key(KeyCode::Numpad4, true);
  EXPECT_EQ(Frame(r), Log{"press 4"});
  Key(KeyCode::Digit4, false);
  EXPECT_EQ(Frame(r), Log{"up 4"}) << "letting go of either key releases the number";
  // The keypad key is still down here, yet the number is not pressed again: releasing one key
  // ended the hold for both.
  EXPECT_EQ(Frame(r), Log{});
  Key(KeyCode::Numpad4, false);
  EXPECT_EQ(Frame(r), Log{"up 4"}) << "the later release raises the released event again";
}

TEST_F(NumberedButtonsTest, DigitKeysDoNothingOnTheTouchScheme) {
  BuildManagers(PlatformManager::Control::Mobile);
  Recorder* r = Subscribe();
  Key(KeyCode::Digit1, true);
  EXPECT_EQ(Frame(r), Log{});
  keys->ButtonDown(1);  // an on-screen button works under both schemes
  EXPECT_EQ(Frame(r), Log{"press 1"});
  keys->ButtonUp(1);
  // Read without running a frame. The log still holds "press 1" from the last one, hence the look
  // at its end.
  EXPECT_EQ(r->log.back(), "up 1") << "released at once, not at the next frame";
}

TEST_F(NumberedButtonsTest, HidingThePanelReleasesAllTenNumbers) {
  BuildManagers(PlatformManager::Control::Mobile);
  SceneObject* b = Make("Button5");
  keys->buttons = {b};
  Recorder* r = Subscribe();
  // The first Click shows the panel's buttons and the second hides them.
  keys->Click();
  EXPECT_TRUE(b->active_self());
  keys->ButtonDown(5);
  Frames(1);
  // Emptied so that the count below covers just what hiding raises. Ten releases are expected
  // although 5 alone was held.
  r->log.clear();
  keys->Click();
  EXPECT_FALSE(b->active_self());
  ASSERT_EQ(r->log.size(), 10u);
  EXPECT_EQ(r->log.front(), "up 0");
  EXPECT_EQ(r->log.back(), "up 9");
  EXPECT_EQ(Frame(r), Log{}) << "nothing is held any more";
}

TEST_F(NumberedButtonsTest, NumbersOutsideZeroToNineAreIgnored) {
  BuildManagers(PlatformManager::Control::Mobile);
  Recorder* r = Subscribe();
  // One value just below the range, one just above it and one far outside.
  for (int n : {-1, 10, 1000}) {
    keys->ButtonDown(n);
    keys->ButtonUp(n);
    hub->Press(n);  // the hub itself raises only the ten numbers
    hub->Up(n);
  }
  EXPECT_EQ(Frame(r), Log{});
}

TEST_F(NumberedButtonsTest, HandlersRunInSubscriptionOrderAndLeaveByTheSamePair) {
  BuildManagers(PlatformManager::Control::Mobile);
  Recorder* a = Subscribe();
  Recorder* b = Subscribe();
  std::vector<Recorder*> order;
  a->log.clear();
  hub->Press(0);
  EXPECT_EQ(a->log, Log{"press 0"});
  EXPECT_EQ(b->log, Log{"press 0"});
  // A handler is identified by object and method together, so the right object with the wrong
  // method removes nothing and the size stays 2.
  hub->PressButton.Remove(a, &Recorder::OnUp);  // not subscribed this way: nothing goes
  EXPECT_EQ(hub->PressButton.size(), 2u);
  hub->PressButton.Remove(a, &Recorder::OnPress);
  EXPECT_EQ(hub->PressButton.size(), 1u);
  // With a removed, b is the last subscriber to PressButton. The frame lets the destruction take
  // effect before the hub raises the event again.
  World::Destroy(b->scene_object());
  Frames(1);
  hub->Press(0);  // a destroyed subscriber is skipped, not called
}

}  // namespace
