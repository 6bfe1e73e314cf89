/*
 * Feeds raw key, mouse, touch and text events into Input and checks what a game reads back. The
 * tests feed events first, then call Frame to begin a frame, and only then read. Held keys,
 * buttons and fingers carry over from frame to frame, while presses, releases, movement, scroll
 * and typed text belong to a single frame. The engine context is reset before and after each test
 * so that nothing held in one reaches the next.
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
  // The default is one frame at 60 Hz. Tests of smoothing pass their own time, since the smoothed
  // value depends on it.
  static void Frame(float dt = 1.f / 60) { Input::BeginFrame(dt); }
  // Releases the key codes from 1 up to Count before pressing the given ones, so exactly that set
  // is held whatever the previous call pressed. An empty list lets go of them all.
  static void Hold(std::initializer_list<KeyCode> keys) {
    for (int k = 1; k < int(KeyCode::Count); ++k) Input::FeedKey(KeyCode(k), false);
    for (KeyCode k : keys) Input::FeedKey(k, true);
  }
};

TEST_F(InputTest, RawAxesAreUnitSteps) {
  using K = KeyCode;
  // Opposite keys cancel, so A with D gives 0. Two keys for the same direction do not add up: S
  // with DownArrow gives -1, not -2.
  struct Case {
    std::initializer_list<KeyCode> keys;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{K::D}, 1, 0},
      {{K::LeftArrow}, -1, 0},
      {{K::A, K::D}, 0, 0},
      {{K::W, K::RightArrow}, 1, 1},
      {{K::S, K::DownArrow}, 0, -1},
      {{K::UpArrow, K::S}, 0, 0},
  };
  for (const Case& c : cases) {
    Hold(c.keys);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
  }
  // An axis name that is not known reads as zero.
  EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0);
}

TEST_F(InputTest, SmoothedAxisRisesAndFallsAtThreeUnitsASecondAndSnapsThroughZero) {
  Input::FeedKey(KeyCode::D, true);
  // Each frame of 0.1 s adds 3 × 0.1 = 0.3. The fourth step would reach 1.2 and is held at 1,
  // where the value then stays.
  const float rise[] = {0.3f, 0.6f, 0.9f, 1.f, 1.f};
  for (float expected : rise) {
    Frame(0.1f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), expected, 1e-5f);
  }
  Input::FeedKey(KeyCode::D, false);
  Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.7f, 1e-5f);
  Frame(0.1f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f, 1e-5f);
  // Turning round starts from zero instead of falling through it.
  Input::FeedKey(KeyCode::A, true);
  Frame(0.1f);
  // The axis stood at 0.4, and a plain fall would give 0.4 - 0.3 = 0.1. Starting again from zero
  // gives 0 - 0.3 = -0.3, while the raw axis is at -1 at once.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.f);
}

TEST_F(InputTest, DownAndUpLastOnlyTheirFrame) {
  Input::FeedKey(KeyCode::Space, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  // Nothing is fed for this frame, so the press is no longer new, but the key and the Jump button
  // it drives stay held.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Input::FeedKey(KeyCode::Space, false);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

  // A tap inside one frame is both down and up in it, and not held after.
  Input::FeedMouseButton(0, true);
  Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(3));
}

TEST_F(InputTest, KeypadAndMainRowDigitsAreDistinct) {
  EXPECT_EQ(KeyFromName("Alpha3"), KeyCode::Alpha3);
  EXPECT_EQ(KeyFromName("Keypad3"), KeyCode::Keypad3);
  EXPECT_EQ(KeyName(KeyCode::Keypad0), "Keypad0");
  // A name has to match the table; an unknown one gives None rather than the nearest key.
  EXPECT_EQ(KeyFromName("Numpad3"), KeyCode::None);
  Input::FeedKey(KeyCode::Keypad3, true);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Keypad3));
  EXPECT_FALSE(Input::GetKey(KeyCode::Alpha3));
  // Codes outside the table are not keys (and must not read outside it).
  EXPECT_FALSE(Input::GetKey(KeyCode(9999)));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode(-4)));
}

TEST_F(InputTest, MouseAxesScaleMovementAndScroll) {
  // Moves within one frame add up: x is 10 + 2 = 12, read as 1.2 with the factor of 0.1. The same
  // factor turns y of -5 into -0.5 and a scroll of 2 into 0.2.
  Input::FeedMouseMove({10, -5});
  Input::FeedMouseMove({2, 0});
  Input::FeedScroll(2);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.2f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.5f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), 0.2f, 1e-5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);

  // Locked, the cursor stays put while the movement still counts.
  Input::FeedMousePosition({100, 100});
  // This frame takes in the position before the lock, so there is a known place for the cursor to
  // keep.
  Frame();
  Input::SetCursorLocked(true);
  Input::FeedMouseMove({30, 0});
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 100));
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.f, 1e-5f);
  Input::SetCursorLocked(false);
}

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFingers) {
  Input::FeedTouch(1, TouchPhase::Began, {100, 100});
  Input::FeedTouch(4, TouchPhase::Began, {300, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Touches are looked up by their place in the list, not by finger: index 1 holds finger 4.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 4);

  // Both moves fall into one frame, so the delta runs from the previous frame's position: (120,
  // 90) - (100, 100) = (20, -10), not just the last step of (10, -5). Finger 4 gets no event and
  // must turn Stationary by itself.
  Input::FeedTouch(1, TouchPhase::Moved, {110, 95});
  Input::FeedTouch(1, TouchPhase::Moved, {120, 90});
  Frame();
  Touch moved = Input::GetTouch(0);
  EXPECT_EQ(moved.phase, TouchPhase::Moved);
  EXPECT_EQ(moved.deltaPosition, glm::vec2(20, -10));
  EXPECT_EQ(moved.position, glm::vec2(120, 90));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(0));

  // A finished touch stays in the list for one more frame so that its last phase and delta can be
  // read, here (125, 90) - (120, 90) = (5, 0). The frame after that drops it.
  Input::FeedTouch(1, TouchPhase::Ended, {125, 90});
  Input::FeedTouch(4, TouchPhase::Canceled, {300, 50});
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Moves of a finger that never came down are ignored.
  Input::FeedTouch(7, TouchPhase::Moved, {1, 1});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseActsAsOneTouchWhenAsked) {
  Input::SetMouseAsTouch(true);
  Input::FeedMousePosition({50, 60});
  Input::FeedMouseButton(0, true);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 60));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the mouse still reads as a mouse too

  // The delta is taken between frames as for a finger: (70, 40) - (50, 60) = (20, -20).
  Input::FeedMousePosition({70, 40});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -20));
  // The button is still held but nothing moved, so the touch remains and only its phase changes.
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::FeedMouseButton(0, false);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);

  // Right-button presses and moves without the left button make no touch.
  Input::FeedMouseButton(1, true);
  Input::FeedMousePosition({10, 10});
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextCollectsForOneFrame) {
  // Pieces fed before the same frame are joined in the order they came, and the next frame starts
  // with an empty string.
  Input::FeedText("My ");
  Input::FeedText("fort");
  Frame();
  EXPECT_EQ(Input::inputString(), "My fort");
  Frame();
  EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
