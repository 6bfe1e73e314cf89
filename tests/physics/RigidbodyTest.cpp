/*
 * Rigidbody motion is compared with values worked out by hand from mechanics: free fall, force
 * modes, spin, explosions, coming to rest and interpolation. Steps(n) advances n * 0.02 s, so 50
 * steps are one second. Most tests switch gravity off first, so that the push under test is the
 * only thing changing the velocity. A push takes effect in a following step, not at the call, so
 * each test steps before it reads a velocity. The interpolation test runs its own 60 Hz frames
 * instead and reads positions through a small component defined here.
 */
#include "engine/core/MathF.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FreeFallFollowsHalfGTSquaredAndGravitySwitchesHold) {
  SceneObject* falling = Box("Falling", {0.f, 100.f, 0.f});
  SceneObject* floating = Box("Floating", {5.f, 100.f, 0.f});
  floating->Get<Rigidbody>()->SetUseGravity(false);
  Steps(50);  // 1 s
  float fall = 100.f - falling->transform()->position().y;
  // The 1% tolerance is tighter than plain Euler stepping allows: updating velocity and then
  // position over 50 steps falls 9.81 * 0.02² * 1275 = 5.00 m, 2% more than the exact 4.905 m.
  EXPECT_NEAR(fall, 0.5f * 9.81f, 0.01f * 0.5f * 9.81f);
  EXPECT_NEAR(falling->Get<Rigidbody>()->velocity().y, -9.81f, 0.05f);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 100.f);

  // A stronger world gravity acts on the body that uses gravity and not on the other.
  Physics::SetGravity({0.f, -20.f, 0.f});
  float v0 = falling->Get<Rigidbody>()->velocity().y;
  Steps(10);
  // Ten steps are 0.2 s, so the new gravity adds -4 m/s to whatever speed the body had already.
  EXPECT_NEAR(falling->Get<Rigidbody>()->velocity().y - v0, -20.f * 0.2f, 0.02f);
  EXPECT_FLOAT_EQ(floating->transform()->position().y, 100.f);
  EXPECT_FLOAT_EQ(glm::length(floating->Get<Rigidbody>()->velocity()), 0.f);
}

TEST_F(RigidbodyTest, KinematicToDynamicGivesNoVelocityKick) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  SceneObject* o = Box("Carried", {0.f, 5.f, 0.f});
  auto* rb = o->Get<Rigidbody>();
  rb->SetIsKinematic(true);
  for (int i = 0; i < 10; ++i) {
    o->transform()->SetPosition({0.2f * (i + 1), 5.f, 0.f});  // 10 m/s carried sideways
    Steps(1);
  }
  EXPECT_NEAR(o->transform()->position().x, 2.f, 1e-4f);
  rb->SetIsKinematic(false);
  // Had the 10 m/s of the carrying been kept, these 0.1 s would move the body a full metre.
  Steps(5);
  EXPECT_LT(glm::length(rb->velocity()), 1e-3f);
  EXPECT_NEAR(o->transform()->position().x, 2.f, 1e-3f);
  // And it is a real dynamic body again.
  rb->AddForce({0.f, 0.f, 2.f}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 2.f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesActOnceInTheNextStep) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  struct Case {
    ForceMode mode;
    // Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
    // scaled by the step. Force gives 8 / 4 * 0.02 = 0.04 m/s, Impulse 2 m/s.
    float expected_dv;  // for a 4 kg body pushed with 8 (units of the mode) for one 0.02 s step
  } cases[] = {
      {ForceMode::Force, 8.f / 4.f * 0.02f},
      {ForceMode::Acceleration, 8.f * 0.02f},
      {ForceMode::Impulse, 8.f / 4.f},
      {ForceMode::VelocityChange, 8.f},
  };
  for (const Case& c : cases) {
    SceneObject* o = Box("Pushed", {0.f, 0.f, 0.f}, glm::vec3(1.f), 4.f);
    auto* rb = o->Get<Rigidbody>();
    rb->AddForce({8.f, 0.f, 0.f}, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-4f) << static_cast<int>(c.mode);
    // A force that stayed on would add its change again in each of these steps, taking the Force
    // case from 0.04 to 0.16 m/s.
    Steps(3);  // acts once
    EXPECT_NEAR(rb->velocity().x, c.expected_dv, 1e-4f) << static_cast<int>(c.mode);
    // The next case places its box at the same origin, and even the fastest one has moved only
    // 0.64 m by now. It is removed, with a frame to take effect, so that the two don't collide.
    World::Destroy(o);
    Steps(1);
  }
}

TEST_F(RigidbodyTest, ABodyPushedBeforeItIsInTheWorldFeelsThePushInItsFirstStepOnce) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  // A copy set up before it wakes (as the tools place one), and a body on an inactive object.
  SceneObject* fresh = nullptr;
  {
    LifecycleBatch batch;
    fresh = Box("Fresh", {0.f, 0.f, 0.f}, glm::vec3(1.f), 2.f);
    // Pushed while the batch is still open; the impulse must be kept until the first step, where 4
    // / 2 kg gives 2 m/s.
    fresh->Get<Rigidbody>()->AddForce({4.f, 0.f, 0.f}, ForceMode::Impulse);
  }
  SceneObject* sleeping = Box("Sleeping", {5.f, 0.f, 0.f}, glm::vec3(1.f), 2.f);
  sleeping->SetActive(false);
  sleeping->Get<Rigidbody>()->AddForce({0.f, 0.f, 4.f}, ForceMode::Impulse);
  // The inactive body sits through this step, and its push must neither act nor be lost; it shows
  // only after the step that follows activation.
  Steps(1);
  EXPECT_NEAR(fresh->Get<Rigidbody>()->velocity().x, 2.f, 1e-4f);
  sleeping->SetActive(true);
  Steps(1);
  EXPECT_NEAR(sleeping->Get<Rigidbody>()->velocity().z, 2.f, 1e-4f);
  Steps(2);
  EXPECT_NEAR(fresh->Get<Rigidbody>()->velocity().x, 2.f, 1e-4f) << "once";
  EXPECT_NEAR(sleeping->Get<Rigidbody>()->velocity().z, 2.f, 1e-4f) << "once";
}

TEST_F(RigidbodyTest, OffCentreForceSpinsUnlessRotationIsFrozen) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  SceneObject* free_box = Box("Free", {0.f, 0.f, 0.f});
  SceneObject* frozen_box = Box("Frozen", {10.f, 0.f, 0.f});
  frozen_box->Get<Rigidbody>()->SetFreezeRotation(true);
  for (SceneObject* o : {free_box, frozen_box}) {
    glm::vec3 p = o->transform()->position();
    o->Get<Rigidbody>()->AddForceAtPosition({0.f, 1.f, 0.f}, p + glm::vec3(0.5f, 0.f, 0.f),
                                            ForceMode::Impulse);
  }
  Steps(1);
  // Torque r × F = (0.5, 0, 0) × (0, 1, 0) = (0, 0, 0.5); inertia of a 1 kg unit cube is 1/6.
  auto* spinning = free_box->Get<Rigidbody>();
  EXPECT_NEAR(spinning->angularVelocity().z, 0.5f * 6.f, 0.01f);
  // Where the impulse is applied changes the spin but not the linear speed: 1 N·s on 1 kg gives 1
  // m/s for both boxes.
  EXPECT_NEAR(spinning->velocity().y, 1.f, 1e-4f);
  auto* frozen = frozen_box->Get<Rigidbody>();
  EXPECT_FLOAT_EQ(glm::length(frozen->angularVelocity()), 0.f);
  EXPECT_NEAR(frozen->velocity().y, 1.f, 1e-4f);
  Steps(20);
  EXPECT_NEAR(Angle(frozen_box->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayWithLinearFalloffAndStopsAtTheRadius) {
  Physics::SetGravity({0.f, 0.f, 0.f});
  const glm::vec3 centre(0.f, 0.f, 0.f);
  struct Case {
    glm::vec3 at;
    // The distance d runs to the crate's centre, not its nearest face. At d = 1 that gives 12 *
    // 0.75 / 2 = 4.5 m/s; measured to the face at 0.9 it would be 4.65, well outside the
    // tolerance.
    float expected_speed;  // strength 12, radius 4, 2 kg bodies: 12·(1 − d/4)/2
  } cases[] = {
      {{1.f, 0.f, 0.f}, 12.f * 0.75f / 2.f},
      {{0.f, 0.f, -2.f}, 12.f * 0.5f / 2.f},
      {{0.f, 3.f, 0.f}, 12.f * 0.25f / 2.f},
      {{4.5f, 0.f, 0.f}, 0.f},
  };
  std::vector<Rigidbody*> bodies;
  for (const Case& c : cases) bodies.push_back(Box("Crate", c.at, glm::vec3(0.2f), 2.f)->Get<Rigidbody>());
  Steps(1);
  for (Rigidbody* rb : bodies) rb->AddExplosionForce(12.f, centre, 4.f, 0.f, ForceMode::Impulse);
  Steps(1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    glm::vec3 v = bodies[i]->velocity();
    EXPECT_NEAR(glm::length(v), cases[i].expected_speed, 1e-3f) << i;
    // The crate beyond the radius has no velocity, and normalizing a zero vector would give NaN,
    // so only pushed crates have their direction checked. A dot product of 0.9999 allows a little
    // under one degree.
    if (cases[i].expected_speed > 0) {
      EXPECT_GT(glm::dot(glm::normalize(v), glm::normalize(cases[i].at - centre)), 0.9999f) << i;
    }
  }
}

TEST_F(RigidbodyTest, BoxComesToRestOnTheGroundAndSleeps) {
  Ground();
  SceneObject* o = Box("Crate", {0.f, 2.f, 0.f});
  // The 1.5 m drop takes about 0.55 s; the rest of the 5 s is for settling and falling asleep. At
  // rest the centre lies half a box above the ground's top at y = 0.
  Steps(250);
  EXPECT_NEAR(o->transform()->position().y, 0.5f, 0.02f);
  EXPECT_TRUE(o->Get<Rigidbody>()->IsSleeping());
  o->Get<Rigidbody>()->WakeUp();
  // Waking shows at once, without a step in between.
  EXPECT_FALSE(o->Get<Rigidbody>()->IsSleeping());
}

/// Notes its object's position each OnFrame.
class PositionProbe : public Component {
  ENGINE_COMPONENT(PositionProbe)
 public:
  static void Reflect(Reflector<PositionProbe>&) {}
  std::vector<float> xs;
  void OnFrame() override { xs.push_back(transform()->position().x); }
};
ENGINE_REGISTER_COMPONENT(PositionProbe)

TEST_F(RigidbodyTest, InterpolatedBodiesMoveSmoothlyAsOnFrameSeesThemAt60Hz) {
  Physics::SetGravity(glm::vec3(0.f));
  SceneObject* o = Box("Glider", {0.f, 0.f, 0.f});
  auto* rb = o->Get<Rigidbody>();
  rb->interpolation = RigidbodyInterpolation::Interpolate;
  rb->sleepThreshold = 0;
  auto* probe = o->Add<PositionProbe>();
  rb->SetVelocity({6.f, 0.f, 0.f});
  // A frame is shorter than a step, so about one frame in six runs no step. Without interpolation
  // the box would move 0.12 m in most frames and 0 in the others, instead of an even 6 / 60 = 0.1
  // m.
  for (int i = 0; i < 40; ++i) Runtime::Frame(1.f / 60.f);  // 50 Hz steps under 60 Hz frames
  // The first ten frames are left out as a start-up phase. Writing i + 1 < size() rather than i <
  // size() - 1 keeps the unsigned bound from wrapping if nothing was recorded.
  for (size_t i = 10; i + 1 < probe->xs.size(); ++i)
    EXPECT_NEAR(probe->xs[i + 1] - probe->xs[i], 0.1f, 2e-3f) << "frame " << i;
}

}  // namespace
}  // namespace engine::testing
