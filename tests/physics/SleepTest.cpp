// Coming to rest: a dropped pile falls asleep and stays so; a sleeping body wakes when it is hit,
// moved, or loses what holds it up, without a jump; a body resting on a sleeping one rests on it as
// on the ground.
#include <algorithm>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class SleepTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground();
  }
  /// A pile of `count` boxes, planks and barrels dropped in layers of 16 onto a 6 m square.
  std::vector<SceneObject*> DropPile(int count) {
    std::vector<SceneObject*> pile;
    for (int i = 0; i < count; ++i) {
      const int layer = i / 16, cell = i % 16;
      const glm::vec3 at{(cell % 4) * 1.6f - 2.4f, 1.f + 1.2f * layer, (cell / 4) * 1.6f - 2.4f};
      SceneObject* o = World::Active().CreateObject("Prop");
      o->transform()->SetPosition(at);
      o->transform()->SetRotation(glm::angleAxis(glm::radians(float(i * 37 % 90)), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(float(i * 53 % 21) - 10.f), glm::vec3(0, 0, 1)));
      switch (i % 3) {
        case 0: o->Add<BoxCollider>(); break;
        case 1: o->Add<BoxCollider>()->size = {2.4f, 0.15f, 0.5f}; break;
        default: {
          auto* barrel = o->Add<CapsuleCollider>();
          barrel->radius = 0.35f;
          barrel->height = 1.f;
          barrel->direction = 0;  // lying down, it rolls
        }
      }
      o->Add<Rigidbody>()->SetMass(10.f + i % 4 * 5.f);
      pile.push_back(o);
    }
    return pile;
  }
  static int Asleep(const std::vector<SceneObject*>& bodies) {
    return int(std::count_if(bodies.begin(), bodies.end(),
                             [](SceneObject* o) { return o->Get<Rigidbody>()->IsSleeping(); }));
  }
  /// Two unit boxes, one on the other, put to sleep where they rest.
  void SleepingStack(SceneObject*& bottom, SceneObject*& top) {
    bottom = Box("Bottom", {0.f, 0.5f, 0.f});
    top = Box("Top", {0.f, 1.5f, 0.f});
    Steps(200);
    ASSERT_TRUE(bottom->Get<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(top->Get<Rigidbody>()->IsSleeping());
  }
};

TEST_F(SleepTest, ADroppedPileFallsAsleepAndStaysAsleep) {
  std::vector<SceneObject*> pile = DropPile(96);
  Steps(15 * 50);
  EXPECT_GE(Asleep(pile), int(0.9 * pile.size())) << "15 s after the drop";
  std::vector<glm::vec3> at;
  std::vector<bool> slept;  // asleep at every step since
  for (SceneObject* o : pile) {
    at.push_back(o->transform()->position());
    slept.push_back(o->Get<Rigidbody>()->IsSleeping());
  }
  for (int step = 0; step < 5 * 50; ++step) {
    Steps(1);
    for (size_t i = 0; i < pile.size(); ++i) slept[i] = slept[i] && pile[i]->Get<Rigidbody>()->IsSleeping();
  }
  for (size_t i = 0; i < pile.size(); ++i)
    if (slept[i]) {
      EXPECT_EQ(pile[i]->transform()->position(), at[i]) << "a sleeping prop does not creep";
    }
  EXPECT_GE(std::count(slept.begin(), slept.end(), true), long(0.9 * pile.size())) << "and stays asleep";
}

TEST_F(SleepTest, AHitWakesTheTouchedBodiesAndTheySettleAgain) {
  SceneObject *bottom, *top;
  SleepingStack(bottom, top);
  SceneObject* far = Box("Far", {5.f, 0.5f, 0.f});
  Steps(200);
  ASSERT_TRUE(far->Get<Rigidbody>()->IsSleeping());
  SceneObject* thrown = Box("Thrown", {-3.f, 1.5f, 0.f});
  thrown->Get<Rigidbody>()->SetVelocity({10.f, 0.f, 0.f});
  Steps(20);
  EXPECT_FALSE(top->Get<Rigidbody>()->IsSleeping()) << "hit";
  EXPECT_GT(top->transform()->position().x, 0.05f) << "and pushed";
  EXPECT_TRUE(far->Get<Rigidbody>()->IsSleeping()) << "untouched";
  Steps(400);
  EXPECT_TRUE(top->Get<Rigidbody>()->IsSleeping());
  EXPECT_TRUE(thrown->Get<Rigidbody>()->IsSleeping());
}

TEST_F(SleepTest, ABodyWhoseSupportGoesWakesAndFalls) {
  struct Case {
    const char* what;
    bool destroy;  // else moved away by game code
  } cases[] = {{"support destroyed", true}, {"support moved away", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    SceneObject *bottom, *top;
    SleepingStack(bottom, top);
    if (c.destroy)
      World::Destroy(bottom);
    else
      bottom->transform()->SetPosition({10.f, 0.5f, 0.f});
    Steps(25);
    EXPECT_LT(top->transform()->position().y, 0.7f) << "it fell to the ground";
    if (!c.destroy) {
      EXPECT_NEAR(bottom->transform()->position().x, 10.f, 0.01f) << "the moved body stays where it was put";
      EXPECT_NEAR(bottom->Get<Rigidbody>()->position().x, 10.f, 0.01f);
    }
  }
}

TEST_F(SleepTest, WokenWithoutAPushSleepingBodiesStayPut) {
  SceneObject *bottom, *top;
  SleepingStack(bottom, top);
  const glm::vec3 was = top->transform()->position();
  top->Get<Rigidbody>()->WakeUp();
  bottom->Get<Rigidbody>()->WakeUp();
  float moved = 0;
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    moved = std::max(moved, glm::distance(top->transform()->position(), was));
  }
  EXPECT_LT(moved, 1e-3f) << "no jump on waking";
}

TEST_F(SleepTest, ABodyLaidOnASleepingOneRestsOnItAsOnTheGround) {
  SceneObject *bottom, *top;
  SleepingStack(bottom, top);
  World::Destroy(top);
  Steps(200);  // losing its load woke it; it sleeps again
  ASSERT_TRUE(bottom->Get<Rigidbody>()->IsSleeping());
  // Laid on the sleeping box: it does not wake it, and however heavy it is it does not sink into
  // it (an awake box fifty times lighter would give way by more than a centimetre).
  SceneObject* laid = Box("Laid", {0.f, 1.5f, 0.f}, glm::vec3(1.f), 50.f);
  Steps(100);
  EXPECT_TRUE(bottom->Get<Rigidbody>()->IsSleeping()) << "laid, not dropped";
  EXPECT_NEAR(laid->transform()->position().y, 1.5f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
