/*
 * Feeds raw key, mouse, touch and text events into the input layer and checks what game code reads
 * back. Events are queued with the Feed calls and show up in the queries after the next
 * BeginFrame, so the tests alternate feeding, starting a frame and reading. Input is reached
 * through static calls, which is why the fixture resets the engine context on both sides of each
 * test. The last test needs no frames: it checks the table from key names to key codes.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/platform/Input.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { EngineContext::Current().Reset(); }
  void TearDown() override { EngineContext::Current().Reset(); }
  static void Frame(float dt = 1.f / 60) { Input::BeginFrame(dt); }
  // Makes the given keys the only ones held: it feeds a release for each code from 1 up to Count,
  // then the presses. Without the releases, keys from one table row would still be down in the
  // next.
  static void Hold(std::initializer_list<KeyCode> keys) {
    for (int k = 1; k < int(KeyCode::Count); ++k) Input::FeedKey(KeyCode(k), false);
    for (KeyCode k : keys) Input::FeedKey(k, true);
  }
};

TEST_F(InputTest, RawAxesAreUnitSteps) {
  using K = KeyCode;
  // Opposite keys cancel to 0, and two keys for the same direction do not add up: S with the down
  // arrow gives -1, not -2.
  struct Case {
    std::initializer_list<KeyCode> keys;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{K::KeyD}, 1, 0},
      {{K::ArrowLeft}, -1, 0},
      {{K::KeyA, K::KeyD}, 0, 0},
      {{K::KeyW, K::ArrowRight}, 1, 1},
      {{K::KeyS, K::ArrowDown}, 0, -1},
      {{K::ArrowUp, K::KeyS}, 0, 0},
  };
  for (const Case& c : cases) {
    Hold(c.keys);
    Frame();
    EXPECT_EQ(Input::RawAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::RawAxis("Vertical"), c.vertical);
  }
  // An axis name that is not known reads as 0.
  EXPECT_EQ(Input::RawAxis("Sideways"), 0);
}

// At 3 units a second a 0.1 s frame moves the axis by 0.3, so the fourth frame would reach 1.2 and
// is held at 1. Releasing the key walks it back by the same step: 1, 0.7, 0.4.
TEST_F(InputTest, SmoothedAxisRisesAndFallsAtThreeUnitsASecondAndSnapsThroughZero) {
  Input::FeedKey(KeyCode::KeyD, true);
  const float rise[] = {0.3f, 0.6f, 0.9f, 1.f, 1.f};
  for (float expected : rise) {
    Frame(0.1f);
    EXPECT_NEAR(Input::Axis("Horizontal"), expected, 1e-5f);
  }
  Input::FeedKey(KeyCode::KeyD, false);
  Frame(0.1f);
  EXPECT_NEAR(Input::Axis("Horizontal"), 0.7f, 1e-5f);
  Frame(0.1f);
  EXPECT_NEAR(Input::Axis("Horizontal"), 0.4f, 1e-5f);
  // Turning round starts from zero instead of falling through it.
  Input::FeedKey(KeyCode::KeyA, true);
  // From 0.4 the axis drops to 0 and then takes its step, giving -0.3; merely falling by 0.3 would
  // leave it at 0.1.
  Frame(0.1f);
  EXPECT_NEAR(Input::Axis("Horizontal"), -0.3f, 1e-5f);
  // The raw axis has no ramp and shows the new direction at once.
  EXPECT_EQ(Input::RawAxis("Horizontal"), -1.f);
}

TEST_F(InputTest, DownAndUpLastOnlyTheirFrame) {
  Input::FeedKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(Input::KeyPressed(KeyCode::Space));
  EXPECT_TRUE(Input::KeyHeld(KeyCode::Space));
  EXPECT_TRUE(Input::ButtonPressed("Jump"));
  // Nothing is fed before this frame: the key stays held, but its press is over.
  Frame();
  EXPECT_FALSE(Input::KeyPressed(KeyCode::Space));
  EXPECT_TRUE(Input::Button("Jump"));
  Input::FeedKey(KeyCode::Space, false);
  Frame();
  EXPECT_TRUE(Input::KeyReleased(KeyCode::Space));
  EXPECT_TRUE(Input::ButtonReleased("Jump"));
  EXPECT_FALSE(Input::KeyHeld(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::KeyReleased(KeyCode::Space));

  // A tap inside one frame is both down and up in it, and not held after.
  Input::FeedMouseButton(0, true);
  // Both events arrive before the frame starts, so keeping only the latest button state would lose
  // the click.
  Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Input::MousePressed(0));
  EXPECT_TRUE(Input::MouseReleased(0));
  EXPECT_FALSE(Input::MouseHeld(0));
  EXPECT_FALSE(Input::MouseHeld(3));
}

TEST_F(InputTest, KeypadAndMainRowDigitsAreDistinct) {
  EXPECT_EQ(KeyFromName("Digit3"), KeyCode::Digit3);
  EXPECT_EQ(KeyFromName("Numpad3"), KeyCode::Numpad3);
  EXPECT_EQ(KeyName(KeyCode::Numpad0), "Numpad0");
  // Names are matched with their case, so a lower-case spelling finds no key.
  EXPECT_EQ(KeyFromName("numpad3"), KeyCode::None) << "key codes are spelled exactly";
  Input::FeedKey(KeyCode::Numpad3, true);
  Frame();
  EXPECT_TRUE(Input::KeyPressed(KeyCode::Numpad3));
  EXPECT_FALSE(Input::KeyHeld(KeyCode::Digit3));
  // Codes outside the table are not keys (and must not read outside it).
  EXPECT_FALSE(Input::KeyHeld(KeyCode(9999)));
  EXPECT_FALSE(Input::KeyPressed(KeyCode(-4)));
}

// Moves fed before one frame add up, and both movement and scroll are scaled by 0.1: (10 + 2) ×
// 0.1 = 1.2 across, -5 × 0.1 = -0.5 on the other axis, 2 × 0.1 = 0.2 for the wheel. The next frame
// starts again from 0.
TEST_F(InputTest, MouseAxesScaleMovementAndScroll) {
  Input::FeedMouseMove({10, -5});
  Input::FeedMouseMove({2, 0});
  Input::FeedScroll(2);
  Frame();
  EXPECT_NEAR(Input::Axis("Mouse X"), 1.2f, 1e-5f);
  EXPECT_NEAR(Input::Axis("Mouse Y"), -0.5f, 1e-5f);
  EXPECT_NEAR(Input::Axis("Mouse ScrollWheel"), 0.2f, 1e-5f);
  Frame();
  EXPECT_EQ(Input::Axis("Mouse X"), 0.f);
  EXPECT_EQ(Input::Axis("Mouse ScrollWheel"), 0.f);

  // Locked, the cursor stays put while the movement still counts.
  Input::FeedMousePosition({100, 100});
  Frame();
  Input::SetCursorLocked(true);
  Input::FeedMouseMove({30, 0});
  Frame();
  // The pointer keeps its last fed position while 30 units of movement still read as 3.
  EXPECT_EQ(Input::Pointer(), glm::vec2(100, 100));
  EXPECT_NEAR(Input::Axis("Mouse X"), 3.f, 1e-5f);
  Input::SetCursorLocked(false);
}

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFingers) {
  Input::FeedTouch(1, TouchPhase::Began, {100, 100});
  Input::FeedTouch(4, TouchPhase::Began, {300, 50});
  Frame();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::Touches()[1].finger, 4);

  // Two moves before one frame become one touch entry. Its delta runs from the position of the
  // previous frame to the newest one: (120, 90) - (100, 100) = (20, -10).
  Input::FeedTouch(1, TouchPhase::Moved, {110, 95});
  Input::FeedTouch(1, TouchPhase::Moved, {120, 90});
  Frame();
  Touch moved = Input::Touches()[0];
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.delta, glm::vec2(20, -10));
  EXPECT_EQ(moved.position, glm::vec2(120, 90));
  // A finger without events stays in the list, as stationary with no delta.
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::Touches()[1].delta, glm::vec2(0));

  // The lifting event may carry a last movement, here 125 - 120 = 5 across, and it still counts in
  // the delta.
  Input::FeedTouch(1, TouchPhase::Ended, {125, 90});
  Input::FeedTouch(4, TouchPhase::Canceled, {300, 50});
  Frame();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::Touches()[0].delta, glm::vec2(5, 0));
  EXPECT_EQ(Input::Touches()[1].phase, TouchPhase::Canceled);
  // Ended and cancelled touches are listed for one frame so that game code can see them, then
  // dropped.
  Frame();
  EXPECT_EQ(Input::Touches().size(), 0u);

  // Moves of a finger that never came down are ignored.
  Input::FeedTouch(7, TouchPhase::Moved, {1, 1});
  Frame();
  EXPECT_EQ(Input::Touches().size(), 0u);
}

TEST_F(InputTest, MouseActsAsOneTouchWhenAsked) {
  Input::SetMouseAsTouch(true);
  Input::FeedMousePosition({50, 60});
  Input::FeedMouseButton(0, true);
  Frame();
  ASSERT_EQ(Input::Touches().size(), 1u);
  EXPECT_EQ(Input::Touches()[0].finger, 0);
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::Touches()[0].position, glm::vec2(50, 60));
  EXPECT_TRUE(Input::MousePressed(0));  // the mouse still reads as a mouse too

  // While the left button is down, pointer moves drive the touch: (70, 40) - (50, 60) = (20, -20).
  Input::FeedMousePosition({70, 40});
  Frame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::Touches()[0].delta, glm::vec2(20, -20));
  // With the button still down and no movement, the touch stays and turns stationary.
  Frame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);

  Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::Touches().size(), 0u);

  // Right-button presses and moves without the left button make no touch.
  Input::FeedMouseButton(1, true);
  Input::FeedMousePosition({10, 10});
  Frame();
  EXPECT_EQ(Input::Touches().size(), 0u);
}

TEST_F(InputTest, TypedTextCollectsForOneFrame) {
  // Pieces fed before the same frame are joined in the order they came, and the next frame starts
  // with no text.
  Input::FeedText("My ");
  Input::FeedText("fort");
  Frame();
  EXPECT_EQ(Input::TypedText(), "My fort");
  Frame();
  EXPECT_EQ(Input::TypedText(), "");
}

TEST(Input, KeyNamesAreTheWebsKeyCodes) {
  // Both Enter keys map to one code, unlike the digits, which keep separate codes for the keypad.
  // The rows that expect None show that a name must match in full: a known beginning with
  // something extra after it is not accepted.
  struct Case {
    const char* code;
    KeyCode key;
  } cases[] = {
      {"KeyA", KeyCode::KeyA},
      {"KeyZ", KeyCode::KeyZ},
      {"Digit0", KeyCode::Digit0},
      {"Digit9", KeyCode::Digit9},
      {"Numpad7", KeyCode::Numpad7},
      {"F1", KeyCode::F1},
      {"F12", KeyCode::F12},
      {"Space", KeyCode::Space},
      {"ShiftLeft", KeyCode::ShiftLeft},
      {"ShiftRight", KeyCode::ShiftRight},
      {"ControlLeft", KeyCode::ControlLeft},
      {"Enter", KeyCode::Enter},
      {"NumpadEnter", KeyCode::Enter},
      {"Escape", KeyCode::Escape},
      {"ArrowUp", KeyCode::ArrowUp},
      {"Backspace", KeyCode::Backspace},
      // Keys the game does not name, and near misses.
      {"F13", KeyCode::None},
      {"F0", KeyCode::None},
      {"Keya", KeyCode::None},
      {"KeyAB", KeyCode::None},
      {"Digit10", KeyCode::None},
      {"NumpadAdd", KeyCode::None},
      {"", KeyCode::None},
      {"AltLeft", KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyFromName(c.code), c.key) << c.code;
}

}  // namespace
