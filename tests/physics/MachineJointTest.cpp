// The joints players build machines with: an axle whose motor turns a wheel, and a rope that holds
// a weight at its length and goes slack when its ends come closer.
#include "engine/core/MathF.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RopeJoint.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class MachineJointTest : public PhysicsFixture {
 protected:
  /// A wheel of `radius` and `mass` at `position` on an axle along x through its centre, held by `frame`.
  HingeJoint* Wheel(SceneObject* frame, glm::vec3 position, float radius = 0.5f, float mass = 5.f) {
    SceneObject* wheel = World::Active().CreateObject("Wheel");
    wheel->transform()->SetPosition(position);
    wheel->Add<SphereCollider>()->radius = radius;
    wheel->Add<Rigidbody>()->SetMass(mass);
    auto* axle = wheel->Add<HingeJoint>();
    axle->connectedBody = frame ? frame->Get<Rigidbody>() : nullptr;
    axle->axis = {1.f, 0.f, 0.f};
    return axle;
  }
};

TEST_F(MachineJointTest, AMotorTurnsAWheelAtItsTargetSpeedBothWaysAndLetsItSpinFree) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  SceneObject* frame = Box("Frame", {0.f, 5.f, 0.f}, glm::vec3(0.5f), 1.f);
  frame->Get<Rigidbody>()->SetIsKinematic(true);
  HingeJoint* axle = Wheel(frame, {1.f, 5.f, 0.f});
  axle->useMotor = true;
  axle->maxMotorTorque = 50.f;
  struct Case {
    float speed;
  };
  for (Case c : {Case{180.f}, Case{-360.f}}) {
    axle->motorSpeed = c.speed;
    Steps(50);
    EXPECT_TRUE(axle->IsHolding());
    EXPECT_NEAR(axle->AngularSpeed(), c.speed, 2.f) << c.speed;
    // It turns about its axle and nowhere else: the angular velocity lies along x.
    glm::vec3 w = axle->scene_object()->Get<Rigidbody>()->angularVelocity();
    EXPECT_NEAR(w.y, 0.f, 0.01f);
    EXPECT_NEAR(w.z, 0.f, 0.01f);
  }
  // Motor off: the wheel keeps its spin (only the body's angular drag slows it), and stays on its pivot.
  axle->useMotor = false;
  Steps(25);
  EXPECT_NEAR(axle->AngularSpeed(), -360.f, 15.f);
  EXPECT_LT(glm::length(axle->transform()->position() - glm::vec3(1.f, 5.f, 0.f)), 0.01f);
}

TEST_F(MachineJointTest, AWeakMotorCannotTurnAHeavyWheelAtOnce) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  HingeJoint* axle = Wheel(nullptr, {0.f, 5.f, 0.f}, 0.5f, 100.f);
  axle->useMotor = true;
  axle->motorSpeed = 360.f;
  axle->maxMotorTorque = 1.f;  // I = 2/5 m r² = 10 kg m²: 0.1 rad/s² at most
  Steps(50);
  EXPECT_GT(axle->AngularSpeed(), 0.f);
  EXPECT_LT(axle->AngularSpeed(), 0.15f * kRad2Deg);
}

TEST_F(MachineJointTest, AWheelOnAnAxleHoldsACarryingFrameUnderGravity) {
  // Four wheels of 5 kg on axles under a 50 kg plank, dropped onto the ground: the wheels stay on
  // their pivots under the plank's weight.
  Ground();
  SceneObject* plank = Box("Plank", {0.f, 1.f, 0.f}, {2.f, 0.2f, 4.f}, 50.f);
  std::vector<HingeJoint*> axles;
  for (glm::vec3 p : {glm::vec3(-1.3f, 0.6f, -1.5f), glm::vec3(1.3f, 0.6f, -1.5f), glm::vec3(-1.3f, 0.6f, 1.5f),
                      glm::vec3(1.3f, 0.6f, 1.5f)})
    axles.push_back(Wheel(plank, p));
  for (HingeJoint* a : axles) a->anchor = {0.f, 0.f, 0.f};
  Steps(100);
  for (HingeJoint* a : axles) {
    ASSERT_TRUE(a->IsHolding());
    glm::vec3 pivot_on_plank = plank->transform()->PointToLocal(a->transform()->position());
    EXPECT_NEAR(std::abs(pivot_on_plank.x), 1.3f, 0.02f);
    EXPECT_NEAR(pivot_on_plank.y, -0.4f, 0.02f);
    EXPECT_NEAR(std::abs(pivot_on_plank.z), 1.5f, 0.02f);
  }
  EXPECT_NEAR(plank->transform()->position().y, 0.9f, 0.05f);  // resting on its wheels

  // Driven, the car rolls along z and its wheels neither wobble off their axes nor drift.
  for (HingeJoint* a : axles) {
    a->useMotor = true;
    a->motorSpeed = -360.f;  // about +x: the bottom of each wheel moves to +z, the car to -z
    a->maxMotorTorque = 100.f;
    a->solverIterations = 30;
  }
  const glm::vec3 start = plank->transform()->position();
  float worst = 0.f;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    for (HingeJoint* a : axles) {
      const glm::vec3 on_plank = plank->transform()->PointToLocal(a->transform()->position());
      worst = std::max(worst, std::abs(on_plank.y + 0.4f));
      const glm::vec3 axis = a->transform()->DirectionToWorld(a->axis);
      const glm::vec3 plank_x = plank->transform()->DirectionToWorld({1.f, 0.f, 0.f});
      worst = std::max(worst, 1.f - std::abs(glm::dot(axis, plank_x)));
    }
  }
  EXPECT_LT(plank->transform()->position().z, start.z - 3.f) << "it drove";
  EXPECT_LT(worst, 0.02f) << "the worst drift of a hub (m) or tilt of an axle (1 - cos) while driving";
}

TEST_F(MachineJointTest, ARopeHoldsAWeightAtItsLengthAndGoesSlackWhenPushedCloser) {
  SceneObject* weight = Box("Weight", {0.f, 7.f, 0.f}, glm::vec3(0.4f), 10.f);
  auto* rope = weight->Add<RopeJoint>();
  rope->anchor = {0.f, 0.2f, 0.f};           // the top of the weight
  rope->connectedAnchor = {0.f, 10.f, 0.f};  // a hook in the world
  rope->length = 4.f;
  Steps(100);  // falls 0.8 m onto the taut rope and hangs there
  ASSERT_TRUE(rope->IsHolding());
  EXPECT_NEAR(glm::length(rope->OtherEnd() - rope->OwnEnd()), 4.f, 0.03f);
  EXPECT_NEAR(weight->transform()->position().y, 5.8f, 0.05f);

  // Pushed up, the rope gives no resistance: the weight rises as if free, then falls back.
  weight->Get<Rigidbody>()->SetVelocity({0.f, 6.f, 0.f});
  Steps(25);  // half a second: v = 6 - 9.81 * 0.5 > 0, still rising
  EXPECT_GT(weight->transform()->position().y, 5.8f + 1.5f);
  Steps(100);
  EXPECT_NEAR(weight->transform()->position().y, 5.8f, 0.05f);

  // A shorter rope hauls it up; two bodies can share one.
  rope->length = 2.f;
  Steps(100);
  EXPECT_NEAR(weight->transform()->position().y, 7.8f, 0.05f);
  SceneObject* hook = Box("Hook", {3.f, 7.8f, 0.f}, glm::vec3(0.2f), 1.f);
  hook->Get<Rigidbody>()->SetIsKinematic(true);
  rope->connectedBody = hook->Get<Rigidbody>();
  rope->connectedAnchor = {0.f, 0.f, 0.f};
  rope->length = 3.f;
  Steps(150);
  EXPECT_NEAR(glm::length(rope->OtherEnd() - rope->OwnEnd()), 3.f, 0.05f);  // swinging on it
}

TEST_F(MachineJointTest, ARopeFromALightBodyPassesItsPullOnAndAddsNothing) {
  // A 0.3 kg body pulled up with 150 N on a rope to a 25 kg weight (245 N): together they sink.
  SceneObject* weight = Box("Weight", {0.f, 20.f, 0.f}, glm::vec3(1.f), 25.f);
  SceneObject* lifter = World::Active().CreateObject("Lifter");
  lifter->transform()->SetPosition({0.f, 23.f, 0.f});
  lifter->Add<SphereCollider>()->radius = 0.5f;
  lifter->Add<Rigidbody>()->SetMass(0.3f);
  auto* rope = lifter->Add<RopeJoint>();
  rope->anchor = {0.f, -0.5f, 0.f};
  rope->connectedBody = weight->Get<Rigidbody>();
  rope->connectedAnchor = {0.f, 0.5f, 0.f};
  rope->length = 2.f;
  for (int i = 0; i < 100; ++i) {
    lifter->Get<Rigidbody>()->AddForce({0.f, 150.f, 0.f});
    Steps(1);
  }
  // Free fall of both with (150 - 248) N on 25.3 kg: about 3.9 m/s² down.
  const float v = weight->Get<Rigidbody>()->velocity().y;
  EXPECT_LT(v, -3.f);
  EXPECT_GT(v, -4.5f * 2.f);
  EXPECT_NEAR(glm::length(rope->OtherEnd() - rope->OwnEnd()), 2.f, 0.05f);
}

}  // namespace
}  // namespace engine::testing
