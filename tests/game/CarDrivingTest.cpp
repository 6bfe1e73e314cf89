// Driving: the car's input under both schemes, and the chase camera's follow step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/World.h"
#include "game/vehicles/CarInput.h"
#include "tests/game/SeatFixture.h"

using namespace engine;
using namespace game;

namespace {

// Covers driving in two halves. CarInputTest seats the player in the templated car, feeds keys or
// pedals for a number of frames, and reads steering angle, forward speed, travel and engine pitch
// from the simulated result. CarCameraTest leaves the car out: it moves a bare target and calls
// FollowTarget by hand with a fixed step, so the smoothing can be compared with worked numbers.
// The rig keeps its turn amount, smoothing velocity, last heading and up direction between steps,
// so tests set these before they measure.
class CarInputTest : public testing_support::SeatFixture {
 protected:
  /// The game's car in front of the player, settled on its springs, with the player in it.
  Sitdown* DriveCar(PlatformManager::Control control) {
    BuildSeats(control);
    Sitdown* car = FromTemplate("Car", {0, 0, 3});
    Frames(60);
    helper->SitDown();
    return car;
  }
};

TEST_F(CarInputTest, TheKeyboardSteersAndTheVerticalAxisIsThrottleAndBrake) {
  struct Case {
    std::vector<KeyCode> keys;
    float steering;  // of full lock
    int moving;      // sign of the forward speed after 1.5 s
  };
  // W and D together steer by sqrt(0.5) = 0.707 of full lock, the share of a diagonal of length 1.
  // A alone turns the wheels while the car stays where it is.
  const Case cases[] = {
      {{KeyCode::KeyW}, 0, +1},
      {{KeyCode::KeyS}, 0, -1},  // back: brakes, then reverses from rest
      {{KeyCode::KeyW, KeyCode::KeyD}, std::sqrt(0.5f), +1},
      {{KeyCode::KeyA}, -1, 0},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "keys " << c.keys.size() << " steering " << c.steering);
    // The loop does not release the keys it presses and leaves its car behind, so a case relies on
    // this reset to start without them.
    EngineContext::Current().Reset();
    ContentLoader::LoadBuildSettings();
    Sitdown* car = DriveCar(PlatformManager::Control::Pc);
    CarController* controller = Controller(car);
    for (KeyCode k : c.keys) Key(k, true);
    Frames(90);
    // The angle is compared with the controller's own maximum, so retuning the lock does not break
    // the table.
    EXPECT_NEAR(controller->CurrentSteerAngle(), c.steering * controller->maxSteerAngle, 0.01f);
    const float speed = controller->ForwardSpeed();
    if (c.moving > 0) {
      EXPECT_GT(speed, 3.f);
    }
    if (c.moving < 0) {
      EXPECT_LT(speed, -0.5f);
    }
    if (c.moving == 0) {
      EXPECT_NEAR(speed, 0.f, 0.1f);
    }
  }
}

TEST_F(CarInputTest, OnTheTouchSchemeThePedalPanelDrivesWhateverTheStickDoes) {
  Sitdown* car = DriveCar(PlatformManager::Control::Mobile);
  CarController* controller = Controller(car);
  ASSERT_EQ(gui->controller_type, ControllerType::Car);
  pedals->DownForward();
  pedals->DownRight();
  Frames(90);
  EXPECT_NEAR(controller->CurrentSteerAngle(), controller->maxSteerAngle, 0.01f) << "full lock after 1/7 s";
  EXPECT_GT(controller->ForwardSpeed(), 3.f);

  // The forward and right pedals are let go first, so the back pedal acts alone and the steering
  // can return to the middle.
  pedals->UpForward();
  pedals->UpRight();
  pedals->DownBack();
  // 2.5 s rather than 1.5 s, because the car must first lose its forward speed before it can
  // reverse.
  Frames(150);
  EXPECT_NEAR(controller->CurrentSteerAngle(), 0.f, 0.01f);
  EXPECT_LT(controller->ForwardSpeed(), -0.5f) << "the back pedal brakes, then reverses";
}

TEST_F(CarInputTest, TheCarTemplatePullsAwayTwelveMetresInThreeSecondsAndItsEngineFollowsTheRevs) {
  Sitdown* car = DriveCar(PlatformManager::Control::Pc);
  auto* audio = car->scene_object()->Get<CarAudio>();
  // Read before the key goes down, as the pitch to compare the driven one with.
  const float idle = audio->pitch();
  const glm::vec3 start = car->transform()->position();
  EXPECT_FLOAT_EQ(Body(car)->mass(), 1000.f);
  Key(KeyCode::KeyW, true);
  Frames(180);
  const glm::vec3 moved = car->transform()->position() - start;
  EXPECT_GT(moved.z, 12.f) << "from rest, W held for 3 s on flat ground";
  EXPECT_NEAR(moved.x, 0.f, 0.3f);
  EXPECT_NEAR(moved.y, 0.f, 0.05f) << "on its wheels on the ground";
  EXPECT_GT(audio->pitch(), idle);
  // A wheel centre one radius above the ground means that the wheel touches it, neither sunk in
  // nor hanging.
  for (const Ref<SceneObject>& wheel : Controller(car)->wheelMeshes)
    EXPECT_NEAR(wheel->transform()->position().y, Controller(car)->wheelRadius, 0.03f);
}

/// The rig alone with a bare target stepped by hand.
class CarCameraTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    rig = Make("CarCamera")->Add<CarCamera>();
    target = Make("Target")->transform();
    rig->SetTarget(target);
  }
  /// Steps the rig `steps` times of 0.02 s while the target turns at `degrees_per_second`.
  void Spin(float degrees_per_second, int steps) {
    // The target turns before the rig follows, so one step sees a heading change of rate * 0.02:
    // 180 degrees per second gives 3.6 degrees.
    for (int i = 0; i < steps; ++i) {
      yaw += degrees_per_second * kStep;
      target->SetRotation(Euler(0, yaw, 0));
      rig->FollowTarget(kStep);
    }
  }
  static constexpr float kStep = 0.02f;
  CarCamera* rig = nullptr;
  Transform* target = nullptr;
  // Kept across Spin calls, so a second spin carries on from the heading the first one left and
  // adds no jump.
  float yaw = 0;
};

TEST_F(CarCameraTest, TheTurnAmountAimsAtOneUpToThreeQuartersOfTheSpinLimitAndAtZeroFromTheLimit) {
  struct Case {
    float rate, limit, amount;
  };
  // With a limit of 90 the fade runs from 67.5 to 90. 78.75 lies halfway, so it aims at 0.5; 45
  // against a limit of 40 is already past the end and aims at 0.
  const Case cases[] = {
      {0, 90, 1},      {60, 90, 1},  {67.5f, 90, 1}, {78.75f, 90, 0.5f}, {90, 90, 0}, {200, 90, 0},
      {-67.5f, 90, 1}, {-90, 90, 0},  // the yaw rate's size counts, not its sense
      {45, 40, 0},     {500, 0, 1},   // a limit of 0 or less turns at full amount always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " deg/s with limit " << c.limit);
    rig->m_SpinTurnLimit = c.limit;
    // Starting from the middle makes both 0 and 1 a value that has to be reached. Clearing the
    // velocity and taking over the present heading keeps the previous case out of this one.
    rig->m_CurrentTurnAmount = 0.5f;
    rig->m_TurnSpeedVelocityChange = 0;
    rig->m_LastFlatAngle = yaw;
    Spin(c.rate, 300);  // 6 s: settled whichever way it went
    EXPECT_NEAR(rig->m_CurrentTurnAmount, c.amount, 0.01f);
  }
}

TEST_F(CarCameraTest, TheTurnAmountFallsWithinATenthOfASecondAndRecoversOverASecond) {
  // A critically damped step closes all but (1 + 2) e^-2 = 0.406 of the gap in its smoothing time.
  rig->m_CurrentTurnAmount = 1;
  Spin(180, 5);  // 0.1 s of a fast spin: aim 0, smoothing 0.1 s
  EXPECT_NEAR(rig->m_CurrentTurnAmount, 0.406f, 0.02f);
  Spin(180, 50);
  EXPECT_NEAR(rig->m_CurrentTurnAmount, 0.f, 0.001f);
  // The recovery below starts from rest; left-over velocity would shift the result away from the
  // worked figure.
  EXPECT_NEAR(rig->m_TurnSpeedVelocityChange, 0.f, 1e-3f);
  Spin(0, 50);  // 1 s still: aim 1, smoothing 1 s
  // One smoothing time leaves 0.406 of the gap open, so the amount has climbed to 1 - 0.406 =
  // 0.594.
  EXPECT_NEAR(rig->m_CurrentTurnAmount, 0.594f, 0.02f);
}

TEST_F(CarCameraTest, TheRigGlidesOntoTheTargetAndTurnsAfterIt) {
  rig->m_CurrentTurnAmount = 1;
  // With the spin limit off, the sudden 90 degree heading change does not lower the turn amount,
  // and the pure turn speed shows.
  rig->m_SpinTurnLimit = 0;
  target->SetPositionAndRotation({10, 0, 0}, Euler(0, 90, 0));
  rig->FollowTarget(kStep);
  EXPECT_NEAR(rig->transform()->position().x, 10 * 3 * kStep, 1e-4) << "m_MoveSpeed 3: 6 % of the gap a step";
  const float first = Angle(rig->transform()->rotation(), target->rotation());
  EXPECT_NEAR(first, 90 * (1 - kStep), 0.5f) << "m_TurnSpeed 1: 2 % of the turn a step";
  // At 2 % a step, 0.98^500 of 90 degrees is about 0.004 degrees, far inside the bound.
  for (int i = 0; i < 500; ++i) rig->FollowTarget(kStep);
  EXPECT_LT(glm::length(rig->transform()->position() - target->position()), 1e-3f);
  EXPECT_LT(Angle(rig->transform()->rotation(), target->rotation()), 0.5f);
}

TEST_F(CarCameraTest, NoTargetOrNoTimeChangesNothing) {
  // The target is moved away first, so a step that did run would shift the rig off the origin.
  target->SetPosition({5, 0, 0});
  rig->FollowTarget(0);
  rig->FollowTarget(-1);
  EXPECT_EQ(rig->transform()->position(), glm::vec3(0));
  rig->SetTarget(nullptr);
  rig->FollowTarget(kStep);
  EXPECT_EQ(rig->transform()->position(), glm::vec3(0));
  // The turn amount is untouched as well: the step ends before any smoothing, not just before the
  // move.
  EXPECT_EQ(rig->m_CurrentTurnAmount, 0.f);
}

TEST_F(CarCameraTest, TheRigRollsWithTheTargetOnlyWithARollSpeed) {
  rig->m_CurrentTurnAmount = 1;
  rig->m_SpinTurnLimit = 0;
  target->SetRotation(Euler(0, 0, 30));  // rolled, facing +z
  for (float roll_speed : {0.2f, 0.f}) {
    SCOPED_TRACE(roll_speed);
    // Rotation and up direction carry over between steps, so both are put back; otherwise the
    // second pass would start from the first one's roll.
    rig->transform()->SetRotation(glm::quat(1, 0, 0, 0));
    rig->m_RollUp = {0, 1, 0};
    rig->m_RollSpeed = roll_speed;
    for (int i = 0; i < 1000; ++i) rig->FollowTarget(kStep);
    // A roll of 30 degrees lifts the right vector to y = sin 30 = 0.5, and asin turns that back
    // into 30. The clamp keeps a rounding error just beyond 1 from making asin return NaN.
    const float rig_roll = std::asin(glm::clamp(rig->transform()->right().y, -1.f, 1.f)) * kRad2Deg;
    if (roll_speed > 0)
      EXPECT_NEAR(rig_roll, 30, 1) << "the up direction follows the target's";
    else
      EXPECT_NEAR(rig_roll, 0, 1e-3) << "world up kept";
  }
}

TEST_F(CarCameraTest, WithoutTiltTheAimIsFlattened) {
  rig->m_CurrentTurnAmount = 1;
  rig->m_SpinTurnLimit = 0;
  target->SetRotation(Euler(-30, 0, 0));  // nose up
  rig->m_FollowTilt = false;
  for (int i = 0; i < 1000; ++i) rig->FollowTarget(kStep);
  EXPECT_NEAR(rig->transform()->forward().y, 0, 1e-3);
  // The same rig and target go on with the flag alone changed, so the difference in pitch comes
  // from it.
  rig->m_FollowTilt = true;
  for (int i = 0; i < 1000; ++i) rig->FollowTarget(kStep);
  EXPECT_NEAR(rig->transform()->forward().y, std::sin(30 * kDeg2Rad), 1e-2);

  target->SetRotation(Euler(-90, 0, 0));  // straight up: nothing left of the aim but the rig's own forward
  rig->m_FollowTilt = false;
  const glm::quat before = rig->transform()->rotation();
  rig->FollowTarget(kStep);
  EXPECT_LT(Angle(before, rig->transform()->rotation()), 2.f);
}

TEST_F(CarCameraTest, FollowingTheVelocityAimsAlongItAboveTheSpeedLimit) {
  auto* body = target->scene_object()->Add<Rigidbody>();
  body->SetUseGravity(false);
  // The target was first set in SetUp, before it had a body. Setting it again lets the rig pick up
  // the new one.
  rig->SetTarget(target);
  ASSERT_EQ(rig->targetRigidbody.Get(), body);
  rig->m_FollowVelocity = true;
  Frames(1);
  body->SetVelocity({5, 0, 0});  // faster than 4 m/s, sideways to the target's forward (+z)
  // The rig is stepped without engine frames in between, so the velocity stays exactly as set.
  for (int i = 0; i < 300; ++i) rig->FollowTarget(kStep);
  EXPECT_NEAR(rig->m_CurrentTurnAmount, 1, 1e-3) << "smooth-damped toward 1";
  EXPECT_GT(rig->transform()->forward().x, 0.99f);

  // The velocity points against the target's forward, so a rig that still followed it would end up
  // facing -z.
  body->SetVelocity({0, 0, -3});  // slower than the limit: the target's forward
  for (int i = 0; i < 300; ++i) rig->FollowTarget(kStep);
  EXPECT_GT(rig->transform()->forward().z, 0.99f);
}

TEST_F(CarCameraTest, TheFirstStepOnAnotherCarReadsItsHeadingChangeAsASpin) {
  rig->m_CurrentTurnAmount = 1;
  Spin(0, 10);
  Transform* other = Make("OtherCar")->transform();
  other->SetRotation(Euler(0, 120, 0));
  rig->SetTarget(other);
  rig->FollowTarget(kStep);  // 120 degrees in one step: far above the limit
  // 120 degrees in 0.02 s reads as 6000 degrees per second, which aims at 0. One step with 0.1 s
  // smoothing leaves (1 + 0.4) e^-0.4, about 0.94.
  EXPECT_LT(rig->m_CurrentTurnAmount, 0.95f);
  // 4 s with 1 s smoothing leaves (1 + 8) e^-8 = 0.003 of the gap.
  for (int i = 0; i < 200; ++i) rig->FollowTarget(kStep);
  EXPECT_GT(rig->m_CurrentTurnAmount, 0.95f) << "and turns again once the heading holds";
}

}  // namespace
