/*
 * Runs trigger colliders through real physics steps and compares the exact enter and exit messages
 * that come out. Each test starts with a thin trigger slab at the origin whose messages go into
 * one static list, shared with whichever other object also carries the logging component.
 * Comparing the whole list checks order and count as well as content, so the list has to be
 * emptied before each scenario.
 */
#include <string>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

/// Writes every trigger message its object gets into a shared log.
class TriggerLog final : public Component {
  ENGINE_COMPONENT(TriggerLog)
 public:
  static void Reflect(Reflector<TriggerLog>&) {}
  static inline std::vector<std::string> log;
  void OnTriggerEntered(Collider& other) override {
    log.push_back(scene_object()->name + " enter " + other.scene_object()->name);
  }
  void OnTriggerLeft(Collider& other) override {
    log.push_back(scene_object()->name + " exit " + other.scene_object()->name);
  }
};
ENGINE_REGISTER_COMPONENT(TriggerLog)

class TriggerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    TriggerLog::log.clear();
    slab = Box("Slab", {0.f, 0.f, 0.f}, {4.f, 0.5f, 4.f}, 0.f);
    slab->Get<BoxCollider>()->isTrigger = true;
    slab->Add<TriggerLog>();
  }
  SceneObject* slab;
};

// Both objects carry a log, so one crossing gives two lines, the slab's before the ball's.
TEST_F(TriggerTest, BodyFallingThroughASlabEntersOnceThenLeavesOnce) {
  SceneObject* ball = World::Active().CreateObject("Ball");
  ball->transform()->SetPosition({0.f, 3.f, 0.f});
  ball->Add<SphereCollider>()->radius = 0.25f;
  ball->Add<Rigidbody>();
  ball->Add<TriggerLog>();
  Steps(100);  // 2 s: through the slab and well below it
  ASSERT_LT(ball->transform()->position().y, -5.f);
  std::vector<std::string> expected = {"Slab enter Ball", "Ball enter Slab", "Slab exit Ball", "Ball exit Slab"};
  EXPECT_EQ(TriggerLog::log, expected);
}

// Both sides log here, so a message to either would fail the test.
TEST_F(TriggerTest, StaticColliderInsideATriggerReportsNothing) {
  Box("Post", {0.f, 0.f, 0.f}, glm::vec3(0.5f), 0.f)->Add<TriggerLog>();
  Steps(5);
  EXPECT_TRUE(TriggerLog::log.empty());
}

TEST_F(TriggerTest, DestroyingOrDeactivatingABodyInsideReportsLeaving) {
  for (bool destroy : {true, false}) {
    TriggerLog::log.clear();
    SceneObject* crate = Box("Crate", {0.f, 0.f, 0.f}, glm::vec3(0.5f), 1.f);
    // Without gravity the crate hangs inside the slab, so an exit can only come from its removal.
    crate->Get<Rigidbody>()->SetUseGravity(false);
    Steps(3);
    ASSERT_EQ(TriggerLog::log, std::vector<std::string>{"Slab enter Crate"}) << destroy;
    if (destroy)
      World::Destroy(crate);
    else
      crate->SetActive(false);
    Steps(3);
    EXPECT_EQ(TriggerLog::log, (std::vector<std::string>{"Slab enter Crate", "Slab exit Crate"})) << destroy;
    // A deactivated crate is still in the world; the destroyed one must not be destroyed twice.
    if (!destroy) World::Destroy(crate);
    Steps(1);
  }
}

TEST_F(TriggerTest, KinematicBodyMovedIntoATriggerIsSeen) {
  SceneObject* carried = Box("Carried", {10.f, 0.f, 0.f}, glm::vec3(0.5f), 1.f);
  carried->Get<Rigidbody>()->SetIsKinematic(true);
  Steps(2);
  EXPECT_TRUE(TriggerLog::log.empty());
  // Placed through its transform, not by a velocity: the steps after it must still notice the
  // overlap.
  carried->transform()->SetPosition({0.f, 0.f, 0.f});
  Steps(2);
  EXPECT_EQ(TriggerLog::log, std::vector<std::string>{"Slab enter Carried"});
}

}  // namespace
}  // namespace engine::testing
