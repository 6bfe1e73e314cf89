// Pause, cursor and view switches; the input manager's movement and look vectors; the pedals.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "game/player/CarControl.h"
#include "game/player/Joystick.h"
#include "game/player/TouchPad.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Runs the game's managers frame by frame and checks pausing, the cursor, the movement and look
// vectors, and the on-screen stick, look pad and pedals. Each test first calls `BuildManagers` for
// the keyboard or the touch scheme, then adds the controls it needs and hands them to the
// managers. Input is fed between calls to `Frames`, and results are read from the managers or from
// the static `Input` and `Time`. Where no frame runs between two steps, the test relies on the
// effect being immediate.
class SceneServicesTest : public testing_support::GameFixture {
 protected:
  // Call it after `BuildManagers`, since it writes to `game_manager`. Pausing switches the
  // player's `rotate` flag, which the pause test reads.
  void WithPlayer() {
    player = Make("Player")->Add<PlayerControllerRigidbody>();
    game_manager->playerController = player;
  }
  PlayerControllerRigidbody* player = nullptr;
};

TEST_F(SceneServicesTest, PauseFollowsItsTableOnTheKeyboardScheme) {
  BuildManagers(PlatformManager::Control::Pc);
  WithPlayer();
  Frames(1);
  EXPECT_TRUE(Input::cursor_locked()) << "a running keyboard game locks the cursor";
  EXPECT_FALSE(Input::cursor_visible());

  game_manager->Pause(true);
  EXPECT_TRUE(game_manager->pause);
  EXPECT_EQ(Time::scale(), 0);
  EXPECT_FALSE(player->rotate);
  EXPECT_FALSE(Input::cursor_locked());
  EXPECT_TRUE(Input::cursor_visible());

  game_manager->Pause(false);  // from paused, either argument resumes
  EXPECT_FALSE(game_manager->pause);
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_TRUE(player->rotate);
  EXPECT_TRUE(Input::cursor_locked());

  game_manager->Pause(false);  // paused for the player, the world keeps moving
  EXPECT_TRUE(game_manager->pause);
  EXPECT_EQ(Time::scale(), 1);
  // A scale of 1 shows that this call resumed the game: had it paused again with true, the scale
  // would be 0 as in the first step.
  game_manager->Pause(true);
  EXPECT_EQ(Time::scale(), 1);
}

TEST_F(SceneServicesTest, PauseNeverTouchesTheCursorOnTheTouchScheme) {
  BuildManagers(PlatformManager::Control::Mobile);
  WithPlayer();
  Frames(1);
  EXPECT_FALSE(Input::cursor_locked());
  // Two calls cover both directions, pausing and resuming, and the cursor must stay free after
  // both.
  game_manager->Pause(true);
  game_manager->Pause(true);
  EXPECT_FALSE(Input::cursor_locked());
  EXPECT_TRUE(Input::cursor_visible());
}

TEST_F(SceneServicesTest, KeyboardMovementIsUnitLengthAndLookFollowsInverseY) {
  BuildManagers(PlatformManager::Control::Pc);
  Key(KeyCode::KeyW, true);
  Key(KeyCode::KeyD, true);
  Frames(1);
  glm::vec2 m = input->Move(false);
  // W and D together give (1, 1), which is scaled to length 1: 1 / sqrt(2) = 0.7071 on each axis.
  // Walking diagonally is therefore no faster than walking straight.
  EXPECT_NEAR(m.x, 0.70710678f, 1e-6);
  EXPECT_NEAR(m.y, 0.70710678f, 1e-6);
  Key(KeyCode::KeyW, false);
  Key(KeyCode::KeyD, false);
  Frames(1);
  EXPECT_EQ(input->Move(false), glm::vec2(0.f));

  Input::FeedMouseMove({20, 10});  // the mouse moves up: "Mouse Y" is positive
  Frames(1);
  // A mouse move of (20, 10) becomes (2, -1): a tenth of the distance, with y negated for the
  // usual look direction. No frame runs before the second read, so the same move is seen again
  // with only the sign of y changed.
  EXPECT_EQ(input->Rotation(), glm::vec2(2, -1));
  input->inverseY = true;
  EXPECT_EQ(input->Rotation(), glm::vec2(2, 1));
}

TEST_F(SceneServicesTest, TouchMovementComesFromTheStickOrThePedalsWhileDriving) {
  BuildManagers(PlatformManager::Control::Mobile);
  auto* stick = Make("Stick")->Add<Joystick>();
  auto* pedals = Make("Pedals")->Add<CarControl>();
  input->joystick = stick;
  input->car_control = pedals;
  stick->radius = 100;
  stick->startpos = {200, 200, 0};

  stick->PointerDown({200, 200});
  EXPECT_EQ(input->Move(false), glm::vec2(0.f)) << "a press without a drag gives no movement";
  // The offset from the start is a single unit, (1, 0), and already gives the full vector because
  // just its direction counts.
  stick->Drag({201, 200});
  EXPECT_EQ(input->Move(false), glm::vec2(1, 0)) << "any offset walks at full speed";
  // The offset (0, 500) is cut to the radius of 100, so the knob stops at y = 300. `Pos` also
  // updates the stick's direction, as the next `Move` shows.
  EXPECT_EQ(stick->Pos({200, 700}), glm::vec2(200, 300)) << "the knob stops at the radius";
  EXPECT_EQ(input->Move(false), glm::vec2(0, 1));
  stick->PointerUp();
  EXPECT_EQ(input->Move(false), glm::vec2(0.f));

  pedals->x = 0.5f;
  pedals->y = -1;
  gui->ChangeController(GUIManager::Controller_Type::Car);
  // The stick is dragged fully to the right, which on foot would give (1, 0). The pedals' values
  // come back instead, so the controller type decides the source.
  stick->Drag({300, 200});
  EXPECT_EQ(input->Move(false), glm::vec2(0.5f, -1));
}

TEST_F(SceneServicesTest, LookPadDeltaLastsTwoMoreFramesWithoutNewDrags) {
  BuildManagers(PlatformManager::Control::Mobile);
  auto* pad = Make("Pad")->Add<TouchPad>();
  input->touchpad = pad;
  Frames(1);
  pad->PointerDown({0, 0});
  pad->Drag({12, -3});
  std::vector<glm::vec2> seen;
  // Each pass reads before it runs a frame, so the first value belongs to the frame of the drag
  // and the next two to the frames after it. The fourth is zero. The drag's y of -3 comes out as
  // 3.
  for (int i = 0; i < 4; ++i) {
    seen.push_back(input->Rotation());
    Frames(1);
  }
  EXPECT_EQ(seen, (std::vector<glm::vec2>{{12, 3}, {12, 3}, {12, 3}, {0, 0}}));
  pad->Drag({5, 5});
  pad->PointerUp();
  EXPECT_EQ(input->Rotation(), glm::vec2(0.f)) << "pointer up stops the turn at once";
}

TEST_F(SceneServicesTest, PedalSteeringTimings) {
  BuildManagers(PlatformManager::Control::Mobile);
  auto* pedals = Make("Pedals")->Add<CarControl>();
  Frames(1);
  pedals->DownLeft();
  // Eight frames of 1/56 s make 1/7 s, so steering goes from 0 to full lock at 7 units a second.
  Frames(8, 1.f / 56);  // 1/7 s
  EXPECT_FLOAT_EQ(pedals->x, -1);
  Frames(10, 1.f / 56);
  EXPECT_FLOAT_EQ(pedals->x, -1) << "full lock holds";
  pedals->UpLeft();
  // Seven frames of 1/63 s make 1/9 s, so the wheel returns at 9 units a second, faster than it
  // turned in.
  Frames(7, 1.f / 63);  // 1/9 s back to centre
  EXPECT_NEAR(pedals->x, 0, 1e-5);

  pedals->DownForward();
  pedals->DownBack();
  pedals->UpBack();
  EXPECT_EQ(pedals->y, 0) << "releasing back zeroes the pedal though forward is still held";
}

}  // namespace

#include "engine/ui/Image.h"

namespace {

TEST_F(SceneServicesTest, KeyboardSchemeHidesTouchControlsAndEscapePauses) {
  BuildManagers(PlatformManager::Control::Pc);
  WithPlayer();
  SceneObject* button = Make("Jump");
  auto* image = button->Add<Image>();
  SceneObject* caption = Make("Label", button);
  SceneObject* hints = Make("Hints");
  hints->SetActive(false);
  SceneObject* pause_menu = Make("PauseMenu");
  pause_menu->SetActive(false);
  SceneObject* play = Make("Play");
  // The interface objects are all handed over before the first frame, in which the touch controls
  // are hidden and the hints shown.
  gui->buttonsToHide = {image};
  gui->keyboardInfo = hints;
  gui->pauseMenu = pause_menu;
  gui->play_gui = {play};
  Frames(1);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(image->takesPointer);
  EXPECT_FALSE(caption->active_self()) << "the label goes with its button";
  EXPECT_TRUE(hints->active_self());

  Key(KeyCode::Escape, true);
  Frames(1);
  EXPECT_TRUE(game_manager->pause);
  EXPECT_TRUE(pause_menu->active_self());
  EXPECT_FALSE(play->active_self());
  EXPECT_EQ(Time::scale(), 0);
  // The key is released for a frame so that the next press counts as a new one; a key that stays
  // down would not toggle the pause again.
  Key(KeyCode::Escape, false);
  Frames(1);
  Key(KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(game_manager->pause);
  EXPECT_FALSE(pause_menu->active_self());
  EXPECT_TRUE(play->active_self());
}

TEST_F(SceneServicesTest, TouchSchemeIgnoresEscapeAndTheStickKnobReturnsNextFrame) {
  BuildManagers(PlatformManager::Control::Mobile);
  SceneObject* knob = Make("Knob");
  auto* floating = Make("Floating")->Add<Joystick>();
  floating->auto_ = true;
  floating->JoyModel = knob;
  floating->radius = 50;
  Frames(1);
  Key(KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(game_manager->pause);

  floating->PointerDown({300, 120});
  EXPECT_TRUE(knob->active_self());
  EXPECT_EQ(floating->startpos, glm::vec3(300, 120, 0)) << "a floating stick rests where the finger came down";
  // The drag is 280 above the start and is cut to the radius of 50, which puts the knob at y =
  // 170.
  floating->Drag({300, 400});
  EXPECT_EQ(knob->transform()->position(), glm::vec3(300, 170, 0));
  floating->PointerUp();
  EXPECT_TRUE(knob->active_self()) << "the release shows on the next frame";
  Frames(1);
  EXPECT_FALSE(knob->active_self());

  SceneObject* knob2 = Make("Knob2");
  auto* fixed = Make("Fixed")->Add<Joystick>();
  fixed->JoyModel = knob2;
  fixed->radius = 50;
  // Placed before its first frame. The knob must end here at (100, 100), and not at (120, 100)
  // where the finger came down, as it would with a floating stick.
  fixed->transform()->SetPosition({100, 100, 0});
  Frames(1);
  fixed->PointerDown({120, 100});
  fixed->Drag({130, 100});
  fixed->PointerUp();
  Frames(1);
  EXPECT_EQ(knob2->transform()->position(), glm::vec3(100, 100, 0)) << "a fixed stick's knob goes home";
}

}  // namespace
