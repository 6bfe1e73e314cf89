#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/CarAudio.h"
#include "engine/vehicle/CarController.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

/// A 1200 kg car facing +z on flat ground, with four wheel meshes.
class CarControllerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground(0.f, 200.f);
    car_object = World::Active().CreateObject("Car");
    car_object->transform()->SetPosition({0.f, 1.f, 0.f});
    LifecycleBatch batch;  // fields set before OnCreate, as content does
    car_object->Add<BoxCollider>()->size = {1.8f, 0.6f, 4.f};
    car_object->Add<Rigidbody>()->SetMass(1200.f);
    car = car_object->Add<CarController>();
    const glm::vec3 places[4] = {{-0.8f, -0.4f, 1.3f}, {0.8f, -0.4f, 1.3f}, {-0.8f, -0.4f, -1.3f}, {0.8f, -0.4f, -1.3f}};
    for (const glm::vec3& p : places) {
      SceneObject* wheel = World::Active().CreateObject("Wheel", car_object->transform());
      wheel->transform()->SetLocalPosition(p);
      car->wheelMeshes.push_back(wheel);
    }
  }
  /// Drives for `seconds` with the same inputs every step.
  void Drive(float seconds, float steering, float accel, float footbrake, float handbrake = 0.f) {
    int n = static_cast<int>(seconds * 50.f + 0.5f);
    for (int i = 0; i < n; ++i) {
      car->Move(steering, accel, footbrake, handbrake);
      Steps(1);
    }
  }
  glm::vec3 Position() const { return car_object->transform()->position(); }

  SceneObject* car_object;
  CarController* car;
};

TEST_F(CarControllerTest, ParkedWithZeroInputsStaysPutAndWheelsRestOnTheGround) {
  Drive(2.f, 0.f, 0.f, 0.f);  // settle on the springs
  glm::vec3 parked = Position();
  Drive(3.f, 0.f, 0.f, 0.f);
  EXPECT_LT(glm::length(Position() - parked), 0.01f);
  EXPECT_LT(car->CurrentSpeed(), 0.01f);
  for (const Ref<SceneObject>& wheel : car->wheelMeshes)
    EXPECT_NEAR(wheel->transform()->position().y, car->wheelRadius, 0.02f);
}

TEST_F(CarControllerTest, AcceleratesTurnsBrakesAndReverses) {
  Drive(1.f, 0.f, 0.f, 0.f);
  glm::vec3 start = Position();
  Drive(3.f, 0.f, 1.f, 0.f);
  EXPECT_GT(car->ForwardSpeed(), 3.f);
  EXPECT_GT(Position().z - start.z, 4.f);
  EXPECT_NEAR(Position().x - start.x, 0.f, 0.1f);  // straight
  EXPECT_GT(car->Revs(), 0.f);

  // Full right steering turns the heading towards +x.
  Drive(1.5f, 1.f, 0.5f, 0.f);
  glm::vec3 heading = car_object->transform()->forward();
  EXPECT_GT(heading.x, 0.2f);
  EXPECT_GT(Position().x - start.x, 0.5f);

  // Braking stops it; holding the brake then reverses.
  Drive(4.f, 0.f, 0.f, -1.f);
  float reversing = car->ForwardSpeed();
  Drive(3.f, 0.f, 0.f, -1.f);
  EXPECT_LT(car->ForwardSpeed(), -0.5f);
  EXPECT_LT(reversing, 1.f);
}

TEST_F(CarControllerTest, BrakingFromSpeedComesToAStop) {
  Drive(1.f, 0.f, 0.f, 0.f);
  Drive(3.f, 0.f, 1.f, 0.f);
  ASSERT_GT(car->ForwardSpeed(), 3.f);
  // Handbrake on the rear wheels and the foot brake, until nearly stopped, then let go.
  int steps = 0;
  while (car->ForwardSpeed() > 0.3f && steps++ < 500) {
    car->Move(0.f, 0.f, -1.f, 1.f);
    Steps(1);
  }
  EXPECT_LT(steps, 500);
  Drive(2.f, 0.f, 0.f, 0.f);
  EXPECT_LT(car->CurrentSpeed(), 0.1f);
}

TEST_F(CarControllerTest, InputsAreClampedAndAudioPitchFollowsRevs) {
  auto* audio = car_object->Add<CarAudio>();
  audio->StartSound();
  EXPECT_TRUE(audio->playing());
  Drive(1.f, 0.f, 0.f, 0.f);
  float idle_pitch = audio->pitch();
  EXPECT_NEAR(idle_pitch, audio->lowPitch, 0.05f);
  Drive(2.f, 5.f, 9.f, 3.f);  // clamped to 1, 1, 0
  EXPECT_FLOAT_EQ(car->CurrentSteerAngle(), car->maxSteerAngle);
  Steps(1);
  EXPECT_GT(audio->pitch(), idle_pitch);
  audio->StopSound();
  EXPECT_FALSE(audio->playing());
}

TEST_F(CarControllerTest, WeldsRebuildTheBodyAndTheCarStaysOnItsWheels) {
  Drive(2.f, 0.f, 0.f, 0.f);
  float ride = Position().y;
  // Each part welded on or taken off rebuilds the body; the wheels hang where they did.
  for (int i = 0; i < 3; ++i) {
    SceneObject* part = World::Active().CreateObject("Part", car_object->transform());
    part->transform()->SetLocalPosition({0.f, 0.5f, -1.f + i});
    part->Add<BoxCollider>()->size = glm::vec3(0.4f);
    Drive(1.f, 0.f, 0.f, 0.f);
    EXPECT_NEAR(Position().y, ride, 0.01f) << "weld " << i;
  }
  World::Destroy(car_object->transform()->Find("Part")->scene_object());
  Drive(1.f, 0.f, 0.f, 0.f);
  EXPECT_NEAR(Position().y, ride, 0.01f);
  for (const Ref<SceneObject>& wheel : car->wheelMeshes)
    EXPECT_NEAR(wheel->transform()->position().y, car->wheelRadius, 0.02f);
  glm::vec3 start = Position();
  Drive(2.f, 0.f, 1.f, 0.f);
  EXPECT_GT(Position().z - start.z, 1.f);  // still drives
}

}  // namespace
}  // namespace engine::testing
