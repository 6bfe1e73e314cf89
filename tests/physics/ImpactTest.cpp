// Impacts: a dropped box strikes once as it lands, harder from higher up, also on a kinematic
// platform (the moving body is the one striking); a resting box and a
// sleeping stack strike nothing; a crowd landing at once is listed up to the bound, strongest kept;
// a collider that goes away leaves no dangling entry.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class ImpactTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    ground_ = Ground();
  }
  /// Runs `frames` frames and gathers the impacts of `body` (any, when null).
  std::vector<Impact> Gather(int frames, const Rigidbody* body = nullptr) {
    std::vector<Impact> seen;
    for (int i = 0; i < frames; ++i) {
      Steps(1);
      for (const Impact& hit : Physics::impacts())
        if (!body || hit.body == body || hit.other_body == body) seen.push_back(hit);
    }
    return seen;
  }
  SceneObject* ground_ = nullptr;
};

TEST_F(ImpactTest, ADroppedBoxStrikesOnceHarderFromHigher) {
  struct Case {
    float height, mass;
  };
  for (Case c : {Case{0.15f, 1.f}, Case{2.f, 1.f}, Case{2.f, 20.f}}) {
    SCOPED_TRACE(::testing::Message() << "drop " << c.height << " m, " << c.mass << " kg");
    EngineContext::Current().Reset();
    SceneObject* ground = Ground();
    SceneObject* box = Box("Box", {0.f, 0.5f + c.height, 0.f}, glm::vec3(1.f), c.mass);
    const auto* body = box->Get<Rigidbody>();
    std::vector<Impact> hits = Gather(150, body);
    ASSERT_FALSE(hits.empty());
    const Impact& landing = hits.front();
    EXPECT_EQ(landing.body, body);
    EXPECT_EQ(landing.other, ground->Get<BoxCollider>());
    EXPECT_EQ(landing.other_body, nullptr);
    EXPECT_EQ(landing.collider, box->Get<BoxCollider>());
    EXPECT_GT(landing.normal.y, 0.9f);  // from the ground up to the box
    EXPECT_NEAR(landing.point.y, 0.f, 0.05f);
    // It stops the fall: mass times the landing speed.
    const float speed = std::sqrt(2.f * 9.81f * c.height);
    EXPECT_NEAR(landing.impulse / c.mass, speed, 0.35f * speed + 0.2f);
    // Whatever follows (settling on its face) is faint beside the landing.
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i].impulse, 0.25f * landing.impulse) << i;
  }
}

TEST_F(ImpactTest, AMovingBodyStrikesAKinematicOneNotTheOtherWayRound) {
  SceneObject* platform = Box("Platform", {0.f, 2.f, 0.f}, {4.f, 0.5f, 4.f}, 50.f);
  platform->Get<Rigidbody>()->SetIsKinematic(true);
  SceneObject* box = Box("Box", {0.f, 4.f, 0.f});
  std::vector<Impact> hits = Gather(100);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].body, box->Get<Rigidbody>());
  EXPECT_EQ(hits[0].other_body, platform->Get<Rigidbody>());
  EXPECT_GT(hits[0].normal.y, 0.9f);
}

TEST_F(ImpactTest, RestingAndSleepingBodiesStrikeNothing) {
  SceneObject* bottom = Box("Bottom", {0.f, 0.5f, 0.f}, glm::vec3(1.f), 10.f);
  Box("Top", {0.f, 1.5f, 0.f}, glm::vec3(1.f), 10.f);
  Gather(5);  // placed touching: whatever they begin with
  EXPECT_TRUE(Gather(40).empty()) << "resting, still awake";
  Gather(150);
  ASSERT_TRUE(bottom->Get<Rigidbody>()->IsSleeping());
  EXPECT_TRUE(Gather(100).empty()) << "asleep";
}

TEST_F(ImpactTest, ACrowdLandingAtOnceIsBoundedStrongestKept) {
  // 400 boxes in one layer land in the same step; the heavier half land harder.
  for (int i = 0; i < 400; ++i)
    Box("Crowd", {(i % 20) * 1.5f - 15.f, 1.5f, (i / 20) * 1.5f - 15.f}, glm::vec3(1.f), i % 2 ? 40.f : 1.f);
  size_t most = 0;
  float weakest_kept = 1e9f;
  for (int f = 0; f < 60; ++f) {
    Steps(1);
    const std::vector<Impact>& hits = Physics::impacts();
    EXPECT_LE(hits.size(), size_t(Physics::kImpactsPerStep));
    if (hits.size() > most) {
      most = hits.size();
      weakest_kept = 1e9f;
      for (const Impact& hit : hits) weakest_kept = std::min(weakest_kept, hit.impulse);
    }
  }
  EXPECT_EQ(most, size_t(Physics::kImpactsPerStep));
  EXPECT_GT(weakest_kept, 10.f) << "the heavy boxes' landings are the ones kept";
}

TEST_F(ImpactTest, AColliderThatGoesAwayIsNulledInTheList) {
  SceneObject* box = Box("Box", {0.f, 1.5f, 0.f});
  for (int f = 0; f < 60 && Physics::impacts().empty(); ++f) Steps(1);
  ASSERT_FALSE(Physics::impacts().empty());
  World::Destroy(box);
  World::ProcessDestroyed();
  for (const Impact& hit : Physics::impacts()) {
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_EQ(hit.body, nullptr);
  }
}

}  // namespace
}  // namespace engine::testing
