// The rigid-body player on real physics: walking, ledges, jumps, flying, the view.
#include <gtest/gtest.h>

#include "engine/core/MathF.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Joystick.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/player/TouchPad.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Runs player controllers through real physics steps and reads back velocity, position and view.
// Box lays static ground and walls, Spawn assembles the player with its camera and stick, Walk and
// Stop set the stick, and Frames lets the game act on it. SetUp builds the managers before Spawn
// hands the stick to input. Ground tests run some frames after spawning so that the player settles
// before it gets input. The view tests place it 100 m up with no ground.
class PlayerControllerTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BuildManagers(PlatformManager::Control::Mobile);  // input comes from the stick, set directly
  }
  /// A static box: centre and size in metres.
  SceneObject* Box(const char* name, glm::vec3 centre, glm::vec3 size) {
    SceneObject* o = Make(name);
    o->transform()->SetPosition(centre);
    o->Add<BoxCollider>()->size = size;
    return o;
  }
  /// The player standing at `feet` (its origin is 1 m above the feet), moved by `Controller`.
  template <class Controller = PlayerControllerRigidbody>
  void Spawn(glm::vec3 feet) {
    // The batch stays open until Spawn returns, so it spans both the adding of components and the
    // setting of camera, speeds and stick.
    LifecycleBatch batch;
    body = Make("Player");
    body->tag = "Player";
    body->transform()->SetPosition(feet + glm::vec3(0, 1, 0));
    body->Add<CapsuleCollider>();
    rb = body->Add<Rigidbody>();
    // The result is kept as a PlayerControllerRigidbody pointer, so Controller must be that class
    // or derive from it.
    player = body->Add<Controller>();
    SceneObject* cam = Make("Camera", body);
    cam->transform()->SetLocalPosition({0, 0.6f, 0});
    player->camera = cam->transform();
    player->playerSpeed = 5;
    player->camSpeed = 3;
    player->smooth_time = 10;
    player->fly_speed = 8;
    stick = Make("Stick")->Add<Joystick>();
    stick->radius = 100;
    input->joystick = stick;
  }
  // Puts the stick 50 units from its start for a unit dir, half of the radius of 100 set in Spawn.
  // The tests still expect full speed: (0, 1) gives 5 m/s, and so does (1, 1) at about 70.7 units.
  void Walk(glm::vec2 dir) {
    stick->startpos = {0, 0, 0};
    stick->Pos(dir * 50.f);
  }
  void Stop() { stick->PointerUp(); }
  glm::vec3 Velocity() const { return rb->velocity(); }

  SceneObject* body = nullptr;
  Rigidbody* rb = nullptr;
  PlayerControllerRigidbody* player = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(PlayerControllerTest, WalksAtItsSpeedAndBrakesWhenTheInputStops) {
  // Centred at -0.5 with a height of 1, the box has its top at y = 0, where the feet are placed.
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  Spawn({0, 0, 0});
  Frames(30);
  Walk({0, 1});
  Frames(120);
  EXPECT_NEAR(Velocity().z, 5, 0.05) << "steady walking speed";
  EXPECT_NEAR(Velocity().x, 0, 0.05);
  EXPECT_TRUE(player->grounded());
  Stop();
  Frames(10);  // 1 m/s of braking per 0.02 s step stops 5 m/s within 5 steps
  EXPECT_NEAR(glm::length(glm::vec2(Velocity().x, Velocity().z)), 0, 0.01);

  Walk({1, 1});
  Frames(120);
  EXPECT_NEAR(glm::length(glm::vec2(Velocity().x, Velocity().z)), 5, 0.05) << "diagonals are not faster";
}

TEST_F(PlayerControllerTest, OffALedgeSteeringDropsToAirControlAndGravityPulls) {
  Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});
  // The ledge ends at z = 2, so the player starts 0.1 m from the edge.
  Spawn({0, 0, 1.9f});
  Frames(20);
  Walk({0, 1});
  Frames(40);  // walks off the edge
  ASSERT_FALSE(player->grounded());
  glm::vec3 before = Velocity();
  Walk({1, 0});  // steer sideways in the air
  Frames(1);     // about one physics step per frame
  glm::vec3 after = Velocity();
  // The bound of 0.32 m/s lets one change of 0.2 through and fails on two, which would be 0.4.
  EXPECT_LE(std::abs(after.x - before.x), 0.2f * 1.6f) << "at most AirControl per step";
  float fall0 = Velocity().y;
  Frames(30);  // half a second
  // Half a second of gravity is -4.905 m/s. Frames and 0.02 s steps do not line up, and one step
  // more or less changes the speed by 0.196, which the tolerance of 0.3 covers.
  EXPECT_NEAR(Velocity().y - fall0, -9.81f * 0.5f, 0.3f);
}

TEST_F(PlayerControllerTest, JumpsAtExactlyItsSpeedAndDropsJumpsInTheAir) {
  Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
  Spawn({0, 0, 0});
  Frames(30);
  player->Jump();
  // A frame of 1/60 s is shorter than a 0.02 s step, so a frame may pass without one. Stopping as
  // soon as the request is taken leaves a single step of gravity: 5 - 0.196 = 4.804 m/s.
  for (int i = 0; i < 3 && player->jump_pending(); ++i) Frames(1);  // until a physics step takes it
  EXPECT_NEAR(Velocity().y, 5 - 9.81f * 0.02f, 1e-3) << "vertical speed set to JumpVelocity, less a step of gravity";
  Frames(10);
  ASSERT_FALSE(player->grounded());
  float vy = Velocity().y;
  player->Jump();
  // Two frames last 0.033 s, longer than a step, so gravity has acted and the request has been
  // looked at.
  Frames(2);
  EXPECT_LT(Velocity().y, vy) << "no jump in the air";
  EXPECT_FALSE(player->jump_pending()) << "the request is dropped, not kept";
}

TEST_F(PlayerControllerTest, FlyingHangsStillKeepsJumpsPendingAndPassesThroughWalls) {
  Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
  Box("Wall", {0, 2, 3}, {10, 6, 0.5f});
  Spawn({0, 0, 0});
  Frames(30);
  player->Fly();
  Walk({0, 0});
  Stop();
  body->transform()->SetPosition({0, 3, 0});
  Frames(60);
  EXPECT_NEAR(body->transform()->position().y, 3, 1e-3) << "no gravity while flying";
  EXPECT_EQ(Velocity(), glm::vec3(0.f));

  player->Jump();
  // About four physics steps go by, none of which may use up the request while flying.
  Frames(5);
  EXPECT_TRUE(player->jump_pending());

  Walk({0, 1});
  // The wall fills z from 2.75 to 3.25 and y from -1 to 5, so at height 3 the path really crosses
  // it.
  Frames(60);  // 8 m/s for a second through the wall at z = 3
  EXPECT_GT(body->transform()->position().z, 5);
  Stop();
  // Fly is a toggle: this second call goes back to walking.
  player->Fly();
  body->transform()->SetPosition({0, 1, 0});
  Frames(1);
  EXPECT_FALSE(player->jump_pending()) << "the pending jump fires (or is dropped) at the first walking step";
}

TEST_F(PlayerControllerTest, PitchStopsAtStraightUpAndDown) {
  BuildManagers(PlatformManager::Control::Mobile);
  Spawn({0, 100, 0});
  auto* pad = Make("Pad")->Add<TouchPad>();
  input->touchpad = pad;
  input->inverseY = true;
  Frames(1);
  for (int i = 0; i < 50; ++i) {
    // With inverseY set, a positive drag pitches towards +90, which is straight down. The drags go
    // on long after the limit is reached, so a view that tipped over would show.
    pad->Drag({0, 1000});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(player->view_rotation().x, 90);
  for (int i = 0; i < 50; ++i) {
    pad->Drag({0, -1000});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(player->view_rotation().x, -90);
}

TEST_F(PlayerControllerTest, HeadingFollowsTheCamera) {
  Spawn({0, 100, 0});
  Frames(1);
  struct Case {
    glm::vec3 camera_euler;
    glm::vec2 input;
    glm::vec3 expected;
  };
  // Looking straight down or up, the camera's forward has no horizontal part. At (90, 0, 0) its up
  // points to +z, which is the heading. At (-90, 90, 0) its up points to -x, so the heading is the
  // opposite, +x.
  const Case cases[] = {
      {{0, 90, 0}, {0, 1}, {1, 0, 0}},    // camera turned right: forward walks right
      {{0, -90, 0}, {0, 1}, {-1, 0, 0}},
      {{0, 180, 0}, {1, 0}, {-1, 0, 0}},
      {{90, 0, 0}, {0, 1}, {0, 0, 1}},    // straight down: heading from the camera's up
      {{90, 90, 0}, {0, 1}, {1, 0, 0}},
      {{-90, 90, 0}, {0, 1}, {1, 0, 0}},  // straight up
  };
  for (const Case& c : cases) {
    player->camera->SetLocalRotation(Euler(c.camera_euler));
    Walk(c.input);
    // No frame runs after the camera is turned, so CurDir must work from the camera as it is at
    // the call.
    glm::vec3 d = player->CurDir();
    EXPECT_NEAR(d.x, c.expected.x, 1e-4) << c.camera_euler.x << "," << c.camera_euler.y;
    EXPECT_NEAR(d.z, c.expected.z, 1e-4) << c.camera_euler.x << "," << c.camera_euler.y;
  }
}

TEST_F(PlayerControllerTest, StandingUpAfterTumblingLevelsTheViewAndKeepsItsHeading) {
  Spawn({0, 100, 0});
  Frames(1);
  // On its side, the body's 90 degree roll makes the camera's 20 degree pitch act as a turn, so
  // the heading is -60 + 20 = -40.
  struct Case {
    const char* name;
    glm::vec3 body_euler, camera_euler;
    float heading;  // where the view looked, degrees from the world's forward axis
  } cases[] = {
      {"face down", {90, 30, 0}, {0, 0, 0}, 30},       // looking straight down: heading from the view's up
      {"on its back", {-90, 0, 0}, {0, 0, 0}, 0},      // straight up
      {"on its side", {0, -60, 90}, {20, 0, 0}, -40},  // rolled: the camera's pitch became a turn
      {"upright, looking down", {0, 0, 0}, {60, 45, 0}, 45},
  };
  for (const Case& c : cases) {
    // Ragdoll is a toggle as well: the first call frees the body's rotation, the second freezes it
    // again and levels body and view.
    player->Ragdoll();
    ASSERT_FALSE(rb->freezeRotation()) << c.name;
    body->transform()->SetRotation(Euler(c.body_euler));
    player->camera->SetLocalRotation(Euler(c.camera_euler));
    player->Ragdoll();  // stand up
    ASSERT_TRUE(rb->freezeRotation()) << c.name;
    const float h = c.heading * kDeg2Rad;
    const glm::vec3 level(std::sin(h), 0, std::cos(h));
    // The first pass checks the pose right after standing up, the second after five frames, in
    // case the controller's own update brings the old view back.
    for (int frame = 0; frame < 2; ++frame) {
      EXPECT_LT(glm::length(body->transform()->up() - glm::vec3(0, 1, 0)), 1e-4f) << c.name << ": upright";
      EXPECT_LT(glm::length(player->camera->forward() - level), 1e-4f) << c.name << ": level, same heading";
      EXPECT_NEAR(player->view_rotation().x, 0.f, 1e-4) << c.name;
      // DeltaAngle treats -40 and 320 as the same heading, so the form in which the yaw is kept
      // does not matter.
      EXPECT_NEAR(DeltaAngle(player->view_rotation().y, c.heading), 0.f, 1e-3) << c.name;
      Frames(5);  // and the view stays there
    }
  }
}

TEST_F(PlayerControllerTest, TheOlderControllerTurnsTheBodyAndFliesSolidAtSpeedTimesFlySpeed) {
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
  Spawn<PlayerControllerRigidbody1>({0, 0, 0});
  auto* pad = Make("Pad")->Add<TouchPad>();
  input->touchpad = pad;
  Frames(10);
  for (int i = 0; i < 20; ++i) {
    pad->Drag({30, 0});  // look to the right
    Frames(1);
  }
  EXPECT_GT(DeltaAngle(0, body->transform()->euler_angles().y), 5.f) << "yaw turns the body";
  EXPECT_NEAR(DeltaAngle(0, player->camera->local_euler_angles().y), 0, 0.01f) << "and not the camera";

  player->Fly();
  Walk({0, 1});
  Frames(5);
  EXPECT_FALSE(body->Get<CapsuleCollider>()->isTrigger) << "the older controller flies solid";
  // This controller multiplies both speeds, 5 * 8 = 40 m/s, where the other one flies at fly_speed
  // alone, 8 m/s.
  EXPECT_NEAR(glm::length(Velocity()), 5 * 8, 0.5f) << "walking speed times flying speed";
}

}  // namespace
