// The alternative walkers on real physics and input: the character-controller walker's stamina,
// flight and falls; the rigid-body walker under a sideways gravity; the animated walker's headings,
// states and triggers; the follow camera; and their demo scene played through the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/MathF.h"
#include "engine/fx/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/player/CharacterControllerSimple.h"
#include "game/player/GravityFPSWalker.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow1.h"
#include "tests/support/LogLines.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

// Tests assemble a walker or a camera from components, feed raw key and mouse events, advance the
// world a set number of frames and compare the walker's fields and the distance covered with
// values worked out from speed and frame time. Fed keys stay down until they are fed as up, so a
// test releases them itself before it needs another press. Most expectations reckon with the 60 Hz
// frame below, while the gravity walker is stepped at 0.02 s. The last test goes another way: it
// writes an input script, runs the whole application on it and reads the scene dumps back.
constexpr float kDt = 1.f / 60.f;

class WalkerFixture : public testing_support::SceneFixture {
 protected:
  /// A static box: centre and size in metres.
  SceneObject* Block(const char* name, glm::vec3 centre, glm::vec3 size) {
    SceneObject* o = Make(name);
    o->transform()->SetPosition(centre);
    o->Add<BoxCollider>()->size = size;
    return o;
  }
  static void Key(KeyCode key, bool down) { Input::FeedKey(key, down); }
  // Matches just the start of the line, a heading with zero pitch, so it finds a heading of any
  // yaw. Older lines count too, which is why callers clear the log first.
  static bool LogHasHeading() {
    for (const std::string& l : Log::Recent())
      if (l.rfind("[info] (0.00, ", 0) == 0) return true;
    return false;
  }
};

// ---- PlayerController ------------------------------------------------------------------------------

class PlayerControllerWalkerTest : public WalkerFixture {
 protected:
  /// The walker standing with its feet at `feet`.
  void Spawn(glm::vec3 feet) {
    LifecycleBatch batch;
    body = Make("Walker");
    // The object's origin is the middle of the 1.8 m capsule, hence 0.9 above the feet. The extra
    // 2 cm starts it just clear of the ground, so tests that need it standing call Land() first.
    body->transform()->SetPosition(feet + glm::vec3(0, 0.9f + 0.02f, 0));
    mover = body->Add<CharacterController>();
    mover->radius = 0.4f;
    mover->height = 1.8f;
    walker = body->Add<PlayerController>();
    SceneObject* cam = Make("Camera", body);
    cam->transform()->SetLocalPosition({0, 0.7f, 0});
    walker->controller = mover;
    walker->cam = cam;
    walker->speedPlayer = 5;
    walker->speedCam = 15;
    walker->gravity = 2;
    walker->jumpSpeed = 6;
    walker->speedSprint = 9;
    // Half a second of stamina is 30 frames, short enough for a test to run it out quickly.
    walker->timeSprint = 0.5f;
  }
  /// Frames until the controller reports ground (at most `limit`); false if it never does.
  bool Land(int limit = 240) {
    // A frame runs before each look at the ground flag, so the answer comes from a move made after
    // the call. The default limit is four seconds at 60 Hz.
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (mover->isGrounded()) return true;
    }
    return false;
  }
  SceneObject* body = nullptr;
  CharacterController* mover = nullptr;
  PlayerController* walker = nullptr;
};

TEST_F(PlayerControllerWalkerTest, SprintSpendsStaminaThenWalksAndRestRefillsItUpToFull) {
  Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
  Spawn({0, 0, 0});
  ASSERT_TRUE(Land());
  EXPECT_FLOAT_EQ(walker->currentTimeSprint, 0.5f) << "full at start";
  EXPECT_TRUE(Input::cursor_locked());
  EXPECT_FALSE(Input::cursor_visible());

  Key(KeyCode::KeyW, true);
  Key(KeyCode::ShiftLeft, true);
  Frames(20);  // the smoothed axis is at 1 after a third of a second
  EXPECT_FLOAT_EQ(walker->currentSpeed, 9);
  EXPECT_NEAR(mover->velocity().z, 9, 0.2f) << "sprinting";
  Frames(25);  // 0.75 s of sprint asked for, 0.5 s of stamina
  EXPECT_FLOAT_EQ(walker->currentSpeed, 5) << "out of stamina: walking";
  EXPECT_LE(walker->currentTimeSprint, 0.f);
  EXPECT_GE(walker->currentTimeSprint, -kDt - 1e-6f) << "at most one frame's overdraw";
  // The exact value, possibly just below zero, is kept: with the key still held, stamina must be
  // neither spent nor refilled.
  const float empty = walker->currentTimeSprint;
  Frames(30);
  EXPECT_EQ(walker->currentTimeSprint, empty) << "holding the key with no stamina changes nothing";
  EXPECT_NEAR(mover->velocity().z, 5, 0.1f);

  Key(KeyCode::ShiftLeft, false);
  Frames(60);
  EXPECT_NEAR(walker->currentTimeSprint, 0.2f, 0.01f) << "0.2 stamina seconds a second";
  // Another three seconds would add 0.6 to the 0.2 already there; 0.8 is well past the 0.5 limit,
  // so this does reach the cap.
  Frames(60 * 3);
  EXPECT_FLOAT_EQ(walker->currentTimeSprint, 0.5f) << "never above full";
}

TEST_F(PlayerControllerWalkerTest, FlightToggledInMidAirStopsTheFallAndFliesAlongTheView) {
  Spawn({0, 30, 0});
  Frames(20);
  ASSERT_FALSE(mover->isGrounded());
  ASSERT_LT(walker->velectoly.y, -5.f) << "falling";
  // Flight toggles on the press, so the key is released before it is pressed again further down.
  Key(KeyCode::KeyV, true);
  Frames(1);
  EXPECT_TRUE(walker->flight);
  EXPECT_EQ(walker->velectoly, glm::vec3(0.f)) << "the fall stops at once";
  Key(KeyCode::KeyV, false);
  const float height = body->transform()->position().y;
  Frames(30);
  EXPECT_NEAR(body->transform()->position().y, height, 1e-4f) << "no gravity in flight";

  // The target pitch is set directly and the camera eases towards it. The 30 frames before W let
  // it arrive, and the 20 after W let the axis reach 1, so the measured stretch is straight and at
  // full speed.
  walker->rotation.x = 30;  // look 30 degrees down
  Frames(30);
  Key(KeyCode::KeyW, true);
  Frames(20);
  const glm::vec3 from = body->transform()->position();
  Frames(30);
  const glm::vec3 moved = body->transform()->position() - from;
  EXPECT_FLOAT_EQ(walker->currentSpeed, 10) << "twice the walking speed";
  // Thirty frames are half a second, so 10 m/s covers 5 m. At 30 degrees down, 2.5 m of that is
  // height, and the arcsine of 2.5 / 5 gives the angle back.
  EXPECT_NEAR(glm::length(moved), 10 * 0.5f, 0.05f);
  EXPECT_NEAR(glm::degrees(std::asin(-moved.y / glm::length(moved))), 30, 0.5f) << "along the camera's view";

  Key(KeyCode::KeyV, true);
  Frames(1);
  Key(KeyCode::KeyV, false);
  EXPECT_FALSE(walker->flight);
  Frames(10);
  EXPECT_LT(walker->velectoly.y, 0.f) << "falling again";
}

TEST_F(PlayerControllerWalkerTest, OnlyALandingJumpResetsTheFallSpeedAWalkOffALedgeKeepsIt) {
  Block("Ledge", {0, 1, 0}, {4, 2, 4});          // top at 2 m, edge at z = 2
  Block("Ground", {0, -0.5f, 10}, {4, 1, 16});   // top at 0, edge at z = 18
  Block("Below", {0, -20.5f, 0}, {400, 1, 400});  // far below, to land on
  Spawn({0, 2, 0});
  ASSERT_TRUE(Land());
  Key(KeyCode::KeyW, true);
  Frames(40);  // off the ledge
  ASSERT_TRUE(Land());
  // Taken just after touching down. It is negative, and the rest of the walk compares against it.
  const float kept = walker->velectoly.y;
  EXPECT_LT(kept, -5.f) << "the fall speed of the 2 m drop, still there on the ground";
  Frames(60);
  ASSERT_TRUE(mover->isGrounded());
  EXPECT_EQ(walker->velectoly.y, kept) << "no gravity on the ground, and no reset either";
  // The second ledge is at most 16 m long, about 190 frames at 5 m/s. The limit of 600 only stops
  // an endless loop if the walker gets stuck.
  int frames = 0;
  while (mover->isGrounded() && frames++ < 600) Frames(1);
  ASSERT_FALSE(mover->isGrounded()) << "walked off the second ledge";
  // Velocities are negative here, so this asks for a fall at least as fast as the kept one, with
  // 0.1 of slack. After a reset it would be near zero and fail.
  EXPECT_LT(walker->velectoly.y, kept + 0.1f) << "the next fall starts at the kept speed";
  Key(KeyCode::KeyW, false);

  ASSERT_TRUE(Land(600));
  Frames(5);
  Key(KeyCode::Space, true);
  Frames(1);
  Key(KeyCode::Space, false);
  EXPECT_TRUE(walker->jump);
  EXPECT_FLOAT_EQ(walker->velectoly.y, 6);
  // The walker must be clear of the ground first, otherwise Land() could take the ground it jumped
  // from for the landing.
  Frames(5);
  ASSERT_TRUE(Land());
  // The controller reports the contact at the end of a move, so the walker gets one more frame to
  // act on it and clear the jump.
  Frames(1);
  EXPECT_FALSE(walker->jump);
  EXPECT_EQ(walker->velectoly.y, 0) << "landing from a jump resets the vertical speed";
}

TEST_F(PlayerControllerWalkerTest, TheViewPitchIsClampedAndTheBodyTurnsOnlyAboutTheVertical) {
  Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
  Spawn({0, 0, 0});
  Frames(2);
  // 900 units turn the view 90 degrees, a tenth of a degree each. At that scale -3000 would pitch
  // it 300 degrees down, far past the limit of 90.
  Input::FeedMouseMove({900, -3000});  // a big turn right and a look far down
  Frames(1);
  EXPECT_FLOAT_EQ(walker->rotation.x, 90) << "clamped";
  EXPECT_FLOAT_EQ(walker->rotation.y, 90);
  // The rotation field takes the new angles at once, while the body and the camera ease towards
  // them, so their transforms are compared a second later.
  Frames(60);
  EXPECT_NEAR(body->transform()->euler_angles().y, 90, 0.5f);
  // Euler angles may come back as 359.99 for a hair below zero; DeltaAngle measures the short way
  // round.
  EXPECT_NEAR(DeltaAngle(0, body->transform()->euler_angles().x), 0, 0.01f) << "no pitch on the body";
  EXPECT_NEAR(DeltaAngle(0, walker->cam->transform()->local_euler_angles().x), 90, 0.5f) << "the camera pitches";
}

TEST_F(PlayerControllerWalkerTest, ItKeepsWalkingAfterItsObjectIsSwitchedOffAndOn) {
  Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
  Spawn({0, 0, 0});
  ASSERT_TRUE(Land());
  body->SetActive(false);
  Frames(2);
  body->SetActive(true);
  Key(KeyCode::KeyW, true);
  // The axis needs about 20 frames to ramp up, giving some 0.8 m, and the other 20 give 1.7 m. The
  // bound of 1 m tells walking from standing without depending on the exact ramp.
  Frames(40);
  EXPECT_GT(body->transform()->position().z, 1.f);
}

// ---- GravityFPSWalker ------------------------------------------------------------------------------

class GravityWalkerTest : public WalkerFixture {
 protected:
  // Gravity is a vector belonging to this walker, so a test can point its down anywhere. The yaw
  // sets which way the body faces before that gravity starts to tilt it.
  void Spawn(glm::vec3 at, glm::vec3 gravity, float yaw = 0) {
    LifecycleBatch batch;
    body = Make("Walker");
    body->transform()->SetPosition(at);
    body->transform()->SetRotation(Euler(0, yaw, 0));
    body->Add<CapsuleCollider>()->radius = 0.4f;
    rb = body->Add<Rigidbody>();
    rb->SetMass(70);
    walker = body->Add<GravityFPSWalker>();
    walker->Gravity = gravity;
    walker->camSpeed = 1;
    // Looking is done with this child: the mouse turns the head's local yaw and walking follows
    // the head's forward, while the body itself is turned to stand against gravity.
    head = Make("Head", body)->transform();
    head->SetLocalPosition({0, 0.7f, 0});
    walker->LookTransform = head;
  }
  // At 0.02 s a frame is one physics step, so counts passed here are step counts, as the turning
  // and jump checks assume.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Frame(0.02f);
  }
  SceneObject* body = nullptr;
  Rigidbody* rb = nullptr;
  GravityFPSWalker* walker = nullptr;
  Transform* head = nullptr;
};

TEST_F(GravityWalkerTest, ASidewaysGravityTurnsItATenthOfTheWayEachStepAndIsTheDirectionOfItsGroundProbe) {
  Block("Wall", {1.5f, 0, 0}, {1, 20, 20});      // its face at x = 1, inside the 1.1 m probe along +x
  Block("Floor", {0, -1.55f, 0}, {20, 1, 20});  // 1.05 m below: ground only for a walker whose down is -y
  Spawn({0, 0, 0}, {9.81f, 0, 0}, 90);
  // The pose it should end in: up opposite to gravity, forward square to gravity and to its
  // starting right. With a yaw of 90, right is -z and forward comes out as +y, a quarter turn
  // about z from the start. It has to be computed before the first step, while the body is still
  // unturned.
  const glm::quat upright = LookRotation(glm::cross(walker->Gravity, body->transform()->right()), {-1, 0, 0});
  EXPECT_NEAR(Angle(body->transform()->rotation(), upright), 90, 0.01f);
  Steps(1);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_FALSE(rb->useGravity());
  EXPECT_TRUE(walker->grounded()) << "the wall along +x is its ground";
  // Each step leaves nine tenths of the remaining angle: 81, 72.9, 65.6, 59 and 53.1 degrees. The
  // check comes before Steps(1), so step equals the number of steps already taken.
  for (int step = 1; step <= 5; ++step) {
    EXPECT_NEAR(Angle(body->transform()->rotation(), upright), 90 * std::pow(0.9f, step), 0.05f) << "after " << step;
    Steps(1);
  }
  Steps(60);
  EXPECT_NEAR(glm::dot(body->transform()->up(), glm::vec3(-1, 0, 0)), 1, 1e-3f) << "stands on the wall";
  EXPECT_NEAR(body->transform()->position().y, 0, 0.1f) << "the world's gravity does not pull it";
  // The wall's face is at x = 1 and the feet are 1 m from the body's middle, which puts the middle
  // at 0.
  EXPECT_NEAR(body->transform()->position().x, 1 - 1, 0.05f) << "its feet pressed on the wall by its own gravity";

  // The wall is now 7 m off, beyond the probe, while the floor reaches to x = -10 and still lies
  // under the walker. A probe along the world's down would find it.
  body->transform()->SetPosition({-6, 0, 0});  // away from the wall, the floor right under it
  rb->SetVelocity(glm::vec3(0.f));
  Steps(2);  // the body is moved before the first of them, the probe looks from there in the second
  EXPECT_FALSE(walker->grounded()) << "the floor below is not along its gravity";
}

TEST_F(GravityWalkerTest, WalksWhereTheHeadLooksAndJumpsOffTheGroundOnce) {
  Block("Ground", {0, -0.5f, 0}, {400, 1, 400});
  // The body's middle rests 1 m above the ground, so it starts with a 2 cm gap and settles during
  // the steps that follow.
  Spawn({0, 1.02f, 0}, {0, -9.81f, 0});
  Steps(20);
  ASSERT_TRUE(walker->grounded());
  Input::FeedMouseMove({900, 0});  // 90 degrees at sensitivity 1
  Steps(1);
  EXPECT_NEAR(head->local_euler_angles().y, 90, 0.01f);
  Key(KeyCode::KeyW, true);
  Steps(30);
  // The body still faces +z. Movement along +x shows that the head's yaw steers it.
  EXPECT_NEAR(rb->velocity().x, 8, 0.05f) << "at its walking speed, along the head's forward";
  EXPECT_NEAR(rb->velocity().z, 0, 0.05f);
  Key(KeyCode::KeyW, false);
  Key(KeyCode::Space, true);
  Steps(1);
  Key(KeyCode::Space, false);
  EXPECT_TRUE(walker->jump) << "asked for in the frame, after its physics step";
  Steps(1);
  EXPECT_FALSE(walker->jump) << "used by the next physics step";
  // The jump sets 5 m/s and the same step already takes off one step of gravity: 5 - 0.196 = 4.8.
  EXPECT_NEAR(rb->velocity().y, 5 - 9.81f * 0.02f, 0.05f);
  Steps(10);
  // Eleven steps after take-off the middle is at about 1.8 m, up from 1 m; 1.5 is out of reach
  // without the jump.
  EXPECT_GT(body->transform()->position().y, 1.5f);
}

// ---- CharacterControllerSimple ---------------------------------------------------------------------

class AnimatedWalkerTest : public WalkerFixture {
 protected:
  void SetUp() override {
    WalkerFixture::SetUp();
    LifecycleBatch batch;
    figure = Make("Figure");
    animator = figure->Add<Animator>();
    nlohmann::json states = nlohmann::json::array(), transitions = nlohmann::json::array();
    nlohmann::json parameters = {{"Speed", 0}};
    // Apart from Idle and Locomotion, a state gets a trigger of its own name and a transition from
    // anywhere. No transition leads back to those two or depends on Speed, so the figure stays
    // where a trigger or Play put it until the next one.
    for (const char* s : {"Idle", "Locomotion", "Jump", "Attack_1", "Attack_2", "Death", "Use_1", "Use_2", "Use_3",
                          "Damage"}) {
      states.push_back({{"name", s}});
      if (std::string(s) == "Idle" || std::string(s) == "Locomotion") continue;
      parameters[s] = "trigger";
      transitions.push_back({{"from", "*"}, {"to", s}, {"trigger", s}});
    }
    animator->controller = {{"parameters", parameters}, {"default", "Idle"}, {"states", states},
                            {"transitions", transitions}};
    walker = figure->Add<CharacterControllerSimple>();
  }
  SceneObject* figure = nullptr;
  Animator* animator = nullptr;
  CharacterControllerSimple* walker = nullptr;
};

// One set of held keys and its outcome. The last two numbers of the logged line are a sum of
// angles and a count, and the heading is their quotient: S and D give 270 / 2 = 135. W with A is
// logged as a single 315, since averaging 0 and 270 would give 135 and face the figure backwards.
// The displacement is listed separately because it follows the keys and not the heading: W with S
// turns the figure to 90 yet moves it nowhere.
struct HeadingCase {
  std::vector<KeyCode> keys;
  float heading;
  const char* line;
  glm::vec3 step;  // displacement in one frame, in units of speed × frame time
};

TEST_F(AnimatedWalkerTest, KeysMoveAlongTheWorldAxesFaceTheHeadingAndLogIt) {
  Frames(1);
  // The test never assigns the animator; after one frame the walker has found the one on its own
  // object.
  ASSERT_EQ(walker->animator.Get(), animator);
  using K = KeyCode;
  const HeadingCase cases[] = {
      {{K::KeyW}, 0, "(0.00, 0.00, 0.00) 0 1", {0, 0, 1}},
      {{K::KeyD}, 90, "(0.00, 90.00, 0.00) 90 1", {1, 0, 0}},
      {{K::KeyS}, 180, "(0.00, 180.00, 0.00) 180 1", {0, 0, -1}},
      {{K::KeyA}, 270, "(0.00, 270.00, 0.00) 270 1", {-1, 0, 0}},
      {{K::KeyW, K::KeyD}, 45, "(0.00, 45.00, 0.00) 90 2", {1, 0, 1}},
      {{K::KeyW, K::KeyA}, 315, "(0.00, 315.00, 0.00) 315 1", {-1, 0, 1}},
      {{K::KeyS, K::KeyD}, 135, "(0.00, 135.00, 0.00) 270 2", {1, 0, -1}},
      {{K::KeyS, K::KeyA}, 225, "(0.00, 225.00, 0.00) 450 2", {-1, 0, -1}},
      {{K::KeyW, K::KeyS}, 90, "(0.00, 90.00, 0.00) 180 2", {0, 0, 0}},
      {{K::KeyW, K::KeyA, K::KeyD}, 157.5f, "(0.00, 157.50, 0.00) 315 2", {0, 0, 1}},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Starting from the origin lets the position after the frame be read as the displacement, and
    // the cleared log holds just this case's line.
    figure->transform()->SetPositionAndRotation(glm::vec3(0.f), glm::quat(1, 0, 0, 0));
    Log::ClearRecent();
    for (K k : c.keys) Key(k, true);
    Frames(1);
    EXPECT_NEAR(figure->transform()->euler_angles().y, c.heading, 0.01f);
    EXPECT_TRUE(testing_support::LogLines(std::string("[info] ") + c.line));
    // Dividing by one frame at 3 m/s, 0.05 m, turns the move into the units of the table.
    // Diagonals are not normalised: W and D move a full step on both axes. Full speed in the first
    // frame also shows that movement does not wait for the smoothed axes.
    const glm::vec3 moved = figure->transform()->position() / (3 * kDt);
    EXPECT_NEAR(glm::distance(moved, c.step), 0, 1e-3f);
    for (K k : c.keys) Key(k, false);
    Frames(1);
  }
  Log::ClearRecent();
  Frames(5);
  EXPECT_FALSE(LogHasHeading()) << "no keys, no line, and the heading stays";

  Key(K::KeyW, true);
  Key(K::KeyD, true);
  // Half a second, longer than the axes' ramp of a third, so both stand at 1 and Speed is 3 + 3.
  Frames(30);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 6) << "|3 × vertical| + |3 × horizontal| of the smoothed axes";
}

TEST_F(AnimatedWalkerTest, OutsideItsThreeStatesNothingMovesButTheTriggersStillFire) {
  Frames(1);
  Key(KeyCode::KeyX, true);
  Frames(2);  // the trigger is set this frame, the animator takes it in the next
  Key(KeyCode::KeyX, false);
  ASSERT_TRUE(animator->IsInState("Death"));
  Log::ClearRecent();
  Key(KeyCode::KeyD, true);
  // Long enough for the axis to reach 1, so a walker that still told the animator its speed would
  // show 3 here and not 0.
  Frames(20);
  EXPECT_EQ(figure->transform()->position(), glm::vec3(0.f));
  EXPECT_NEAR(figure->transform()->euler_angles().y, 0, 1e-4f);
  EXPECT_FALSE(LogHasHeading());
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0) << "the speed is not told either";
  Key(KeyCode::KeyD, false);

  // An input and the trigger it must fire. The button is read only when the key is None, so its 0
  // in the keyboard rows has no effect.
  struct Fire {
    KeyCode key;  // KeyCode::None: mouse button
    int button;
    const char* trigger;
  };
  const Fire table[] = {{KeyCode::None, 0, "Attack_1"}, {KeyCode::Space, 0, "Jump"},
                        {KeyCode::None, 1, "Attack_2"}, {KeyCode::Digit1, 0, "Use_1"},
                        {KeyCode::Digit2, 0, "Use_2"},  {KeyCode::Digit3, 0, "Use_3"},
                        {KeyCode::KeyZ, 0, "Damage"},   {KeyCode::KeyX, 0, "Death"}};
  for (const Fire& f : table) {
    SCOPED_TRACE(f.trigger);
    // The starting state must differ from the expected one, or the check would pass with no
    // trigger fired. Death serves for all rows but its own, which starts from Damage.
    animator->Play(f.trigger == std::string("Death") ? "Damage" : "Death");  // from a state where it does not walk
    Frames(1);
    if (f.key == KeyCode::None)
      Input::FeedMouseButton(f.button, true);
    else
      Key(f.key, true);
    Frames(2);
    EXPECT_TRUE(animator->IsInState(f.trigger)) << "in " << animator->GetCurrentStateName();
    if (f.key == KeyCode::None)
      Input::FeedMouseButton(f.button, false);
    else
      Key(f.key, false);
    // A frame with the input up, so the next row begins with nothing held.
    Frames(1);
  }
}

// ---- SmoothFollow1 ---------------------------------------------------------------------------------

TEST_F(WalkerFixture, TheFollowCameraKeepsItsSideOffsetAndSinksToTheTargetsHeight) {
  Transform* target = Make("Target")->transform();
  target->SetPosition({1, 0, 2});
  SceneObject* cam = Make("Camera");
  cam->transform()->SetPosition({3, 5, -2});
  auto* follow = cam->Add<SmoothFollow1>();
  follow->target = target;
  Frames(1);
  // The offsets are taken from the starting positions in the first frame: 3 - 1 along x and -2 - 2
  // along z. Height has no stored offset, so the camera sinks to the target's own.
  EXPECT_FLOAT_EQ(follow->initialDistanceX, 2);
  EXPECT_FLOAT_EQ(follow->initialDistanceZ, -4);
  EXPECT_NEAR(cam->transform()->position().y, 5 - 5 * (10 * kDt), 1e-4f) << "a sixth of the way in one frame at 60 Hz";
  Frames(120);
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(3, 0, -2)), 0, 1e-3f) << "at the target's height";

  // With the stored offsets the camera belongs at -4 + 2 = -2 and 7 - 4 = 3, at the target's
  // height of 1.5.
  target->SetPosition({-4, 1.5f, 7});
  Frames(120);
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(-2, 1.5f, 3)), 0, 1e-3f);
  Frames(1, 0.2f);  // a long frame does not overshoot: the fraction stops at 1
  EXPECT_NEAR(glm::distance(cam->transform()->position(), glm::vec3(-2, 1.5f, 3)), 0, 1e-3f);
}

// ---- the demo scene --------------------------------------------------------------------------------

nlohmann::json Find(const nlohmann::json& objects, const std::string& path) {
  for (const auto& o : objects) {
    if (o["path"] == path) return o;
    if (auto c = Find(o["children"], path); !c.is_null()) return c;
  }
  return nullptr;
}

TEST(WalkersScene, EachWalkerIsReachableAndWalksOnTheKeyboard) {
  auto dir = testing_support::FreshTempDir("walkers_scene");
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "play.jsonl").string();
  std::ofstream out(script);
  const char* paths[] = {"Walkers/FirstPerson", "Walkers/GravityWalker", "Walkers/Animated/Character"};
  for (int i = 0; i < 3; ++i) {
    // Each walker gets 100 frames: chosen at 10, dumped at 15, W held from 20 to 80, dumped again
    // at 90, then the same for the next, 100 frames on. The gaps let it settle after the switch
    // and stop after the key. The last dump is at frame 290, inside the 320 the run lasts.
    const int start = 10 + i * 100;
    out << "{\"frame\": " << start
        << ", \"call\": {\"object\": \"Walkers\", \"component\": \"ObjectSwitch\", "
        << "\"method\": \"Select\", \"arg\": " << i << "}}\n"
        << "{\"frame\": " << start + 5 << ", \"dump\": \""
        << (dir / ("before" + std::to_string(i) + ".json")).string() << "\"}\n"
        << "{\"frame\": " << start + 10 << ", \"key\": \"KeyW\", \"down\": true}\n"
        << "{\"frame\": " << start + 70 << ", \"key\": \"KeyW\", \"down\": false}\n"
        << "{\"frame\": " << start + 80 << ", \"dump\": \""
        << (dir / ("after" + std::to_string(i) + ".json")).string() << "\"}\n";
  }
  // Closing flushes the script to disk before the runner opens it by name.
  out.close();
  std::vector<std::string> args = {"sandbox", "--headless", "--scene", "Walkers", "--frames", "320", "--script", script,
                                   "--data-dir", (dir / "data").string()};
  // The pointers lead into the strings of args, so args must stay alive and unchanged until the
  // run returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_EQ(RunFromCommandLine(static_cast<int>(argv.size()), argv.data()), 0) << "the scene has no content errors";

  const float walked[] = {5, 6, 3};  // a second at each walker's speed, less the axes' ramp
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(paths[i]);
    auto before = nlohmann::json::parse(std::ifstream(dir / ("before" + std::to_string(i) + ".json")));
    auto after = nlohmann::json::parse(std::ifstream(dir / ("after" + std::to_string(i) + ".json")));
    for (int j = 0; j < 3; ++j) {
      // The third walker is a child of the object that gets switched, so the active flag is read
      // from the group, while its position below is read from the character itself.
      const char* group = j == 2 ? "Walkers/Animated" : paths[j];
      EXPECT_EQ(Find(after["objects"], group)["active"], i == j) << group << " is the only active choice";
    }
    // W takes all three walkers along +z in this scene, so the third coordinate is enough. A
    // quarter of tolerance lets the first one cover between 3.75 and 6.25 m.
    const float z0 = Find(before["objects"], paths[i])["position"][2].get<float>();
    const float z1 = Find(after["objects"], paths[i])["position"][2].get<float>();
    EXPECT_NEAR(z1 - z0, walked[i], walked[i] * 0.25f);
  }
}

}  // namespace
