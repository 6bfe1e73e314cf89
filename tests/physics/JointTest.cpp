#include "engine/core/MathF.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using JointTest = PhysicsFixture;

TEST_F(JointTest, FixedJointCarriesTheConnectedBodyAndCanBeReconnected) {
  SceneObject* carrier = Box("Carrier", {0.f, 5.f, 0.f}, glm::vec3(0.5f), 1.f);
  carrier->Get<Rigidbody>()->SetIsKinematic(true);
  SceneObject* ball = Box("Ball", {0.f, 4.f, 0.f}, glm::vec3(0.3f), 1.f);
  auto* joint = ball->Add<FixedJoint>();
  joint->connectedBody = carrier->Get<Rigidbody>();
  Steps(1);
  EXPECT_TRUE(joint->IsHolding());
  for (int i = 0; i < 50; ++i) {
    carrier->transform()->SetPosition({0.04f * (i + 1), 5.f, 0.f});  // 2 m/s sideways for 1 s
    Steps(1);
  }
  // The ball trails by at most the carrier's last step (it is moved between steps) and a centimetre.
  glm::vec3 offset = ball->transform()->position() - carrier->transform()->position();
  EXPECT_NEAR(offset.x, 0.f, 0.04f + 0.01f);
  EXPECT_NEAR(offset.y, -1.f, 0.01f);

  // Let go (null holds it to the world where it is now), then hook it to another body at run time.
  joint->connectedBody = nullptr;
  Steps(5);
  glm::vec3 held = ball->transform()->position();
  Steps(20);
  EXPECT_LT(glm::length(ball->transform()->position() - held), 0.02f);
  World::Destroy(joint);
  Steps(25);
  EXPECT_LT(ball->transform()->position().y, held.y - 1.f);  // free again, it falls
}

TEST_F(JointTest, CharacterJointLimitsHoldUnderAHit) {
  SceneObject* torso = Box("Torso", {0.f, 5.f, 0.f}, glm::vec3(0.5f), 1.f);
  torso->Get<Rigidbody>()->SetIsKinematic(true);
  SceneObject* arm = Box("Arm", {0.f, 5.f, 1.f}, {0.2f, 0.2f, 1.f}, 1.f);
  auto* joint = arm->Add<CharacterJoint>();
  joint->connectedBody = torso->Get<Rigidbody>();
  joint->anchor = {0.f, 0.f, -0.5f};
  joint->axis = {0.f, 0.f, 1.f};       // twist along the arm
  joint->swingAxis = {0.f, 1.f, 0.f};  // swing1 sideways, swing2 up and down
  joint->lowTwistLimit.limit = -10.f;
  joint->highTwistLimit.limit = 10.f;
  joint->swing1Limit.limit = 30.f;
  joint->swing2Limit.limit = 30.f;
  Physics::SetGravity({0.f, 0.f, 0.f});
  Steps(1);
  // A hard sideways hit at the hand.
  arm->Get<Rigidbody>()->AddForceAtPosition({20.f, 0.f, 0.f}, {0.f, 5.f, 1.5f}, ForceMode::Impulse);
  float widest = 0.f;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    glm::vec3 along = arm->transform()->forward();
    widest = std::max(widest, Angle(along, glm::vec3(0.f, 0.f, 1.f)));
  }
  EXPECT_GT(widest, 20.f);  // it did swing
  EXPECT_LT(widest, 30.f + 3.f);
  glm::vec3 root = arm->transform()->PointToWorld({0.f, 0.f, -0.5f});
  EXPECT_LT(glm::length(root - glm::vec3(0.f, 5.f, 0.5f)), 0.05f);  // still on its shoulder
}


TEST_F(JointTest, CharacterJointLimitsKeepTheirRestPoseWhenABodyIsRebuilt) {
  // A shin on a knee that bends one way only, 0 to 90 degrees, pulled around by a sideways gravity.
  SceneObject* thigh = Box("Thigh", {0.f, 5.f, 0.f}, {0.2f, 1.f, 0.2f}, 1.f);
  thigh->Get<Rigidbody>()->SetIsKinematic(true);
  SceneObject* shin = Box("Shin", {0.f, 4.f, 0.f}, {0.2f, 1.f, 0.2f}, 1.f);
  auto* knee = shin->Add<CharacterJoint>();
  knee->connectedBody = thigh->Get<Rigidbody>();
  knee->anchor = {0.f, 0.5f, 0.f};
  knee->axis = {1.f, 0.f, 0.f};
  knee->lowTwistLimit.limit = 0.f;
  knee->highTwistLimit.limit = 90.f;
  knee->swing1Limit.limit = 2.f;
  knee->swing2Limit.limit = 2.f;
  auto bend = [&] {  // degrees about +x from hanging straight down
    glm::vec3 down = -shin->transform()->up();
    return std::atan2(-down.z, -down.y) * kRad2Deg;
  };
  Physics::SetGravity({0.f, 0.f, -9.81f});
  Steps(100);
  EXPECT_NEAR(bend(), 90.f, 3.f) << "bent to its limit";

  // Rebuilding the shin's body while it is bent (a foot collider added under it) must not make the
  // bent pose the joint's new rest pose.
  Box("Foot", shin->transform()->PointToWorld({0.f, -0.5f, 0.1f}), {0.2f, 0.1f, 0.3f}, 0.f,
      shin->transform());
  Physics::SetGravity({0.f, -9.81f, 9.81f});  // down and the other way: straightens the knee and presses it on
  Steps(100);
  EXPECT_NEAR(bend(), 0.f, 3.f) << "straight again at the other limit, not bent further the wrong way";
  EXPECT_TRUE(knee->IsHolding());
}

}  // namespace
}  // namespace engine::testing
