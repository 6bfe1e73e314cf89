// Bodies placed inside one another, as a hostile save puts them: a crowd at one point is let in a
// few at a time and the rest set aside around it; bodies packed so close that every one overlaps
// dozens of others have their contact pairs capped; both say so in the log. And a group of
// thousands of parts builds its compound in one pass and collides as one body.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/internal/CrowdSpreader.h"
#include "engine/physics/internal/PairGuard.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class OverlapTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Log::ClearRecent();
    Ground();
  }
  static bool Logged(const std::string& start) {
    auto recent = Log::Recent();
    return std::any_of(recent.begin(), recent.end(),
                       [&](const std::string& l) { return l.find(start) != std::string::npos; });
  }
  static int Pairs() {
    return internal::PhysicsWorld::Get().world().getPairCache()->getNumOverlappingPairs();
  }
};

TEST_F(OverlapTest, ACrowdAtOnePointIsSetApartAroundIt) {
  std::vector<SceneObject*> crowd;
  for (int i = 0; i < 500; ++i) crowd.push_back(Box("Box", {3.f, 2.f, -4.f}));
  RaycastHit hit;
  Physics::Raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, hit);  // a query takes them in, before any step
  int at_the_point = 0;
  float farthest = 0;
  for (SceneObject* o : crowd) {
    const glm::vec3 p = o->transform()->position();
    at_the_point += glm::distance(p, glm::vec3(3.f, 2.f, -4.f)) < 0.1f;
    farthest = std::max(farthest, glm::distance(glm::vec2(p.x, p.z), glm::vec2(3.f, -4.f)));
    EXPECT_NEAR(p.y, 2.f, 0.1f) << "set aside at the same height";
  }
  EXPECT_EQ(at_the_point, internal::CrowdSpreader::kCrowd);
  EXPECT_LT(farthest, 20.f) << "a square of 500 places a box's width apart";
  EXPECT_LT(Pairs(), 10 * 500) << "no longer each with every other";
  Steps(100);
  EXPECT_TRUE(Logged("physics: 492 bodies were placed inside one another; they were set apart"));
  for (SceneObject* o : crowd) EXPECT_GT(o->transform()->position().y, 0.f) << "they land on the ground";
}

TEST_F(OverlapTest, BodiesPackedInsideOneAnotherHaveTheirContactsCapped) {
  // 400 unit boxes 0.3 m apart: every one overlaps nearly every other, far more pairs than bodies
  // can need; none shares a place with more than a few others, so none is set aside.
  for (int i = 0; i < 400; ++i) Box("Packed", {(i % 8) * 0.3f, 2.f + (i / 64) * 0.3f, (i / 8 % 8) * 0.3f});
  Steps(1);
  EXPECT_FALSE(Logged("set apart"));
  EXPECT_TRUE(Logged("contact pairs, more than the"));
  EXPECT_LE(Pairs(), internal::PairGuard::kMinPairs + 400) << "new pairs with the ground still come";
  EXPECT_TRUE(internal::PhysicsWorld::Get().ContactsCapped());
  int steps = 0;
  while (internal::PhysicsWorld::Get().ContactsCapped() && steps < 300) Steps(1), ++steps;  // they burst apart
  EXPECT_LT(steps, 300);
  EXPECT_TRUE(Logged("physics: contacts back within bounds"));
}

TEST_F(OverlapTest, AGroupOfThousandsOfPartsIsOneBodyThatCollides) {
  // 2000 planks welded in a row 160 m long: one compound, built in one pass.
  SceneObject* root = World::Active().CreateObject("Floor");
  root->transform()->SetPosition({0.f, 3.f, 0.f});
  {
    LifecycleBatch batch;
    for (int i = 0; i < 2000; ++i) {
      SceneObject* part = World::Active().CreateObject("Plank", root->transform());
      part->transform()->SetLocalPosition({(i % 50) * 3.2f - 80.f, 0.f, (i / 50) * 0.7f - 14.f});
      part->Add<BoxCollider>()->size = {3.f, 0.15f, 0.6f};
    }
    root->Add<Rigidbody>()->SetMass(8.f * 2000);
  }
  Ground(0.f, 400.f);
  SceneObject* box = Box("Box", {78.f, 6.f, 13.f});  // over the last plank
  Steps(150);
  EXPECT_NEAR(root->transform()->position().y, 0.075f, 0.02f) << "the group lies on the ground";
  EXPECT_NEAR(box->transform()->position().y, 0.15f + 0.5f, 0.03f) << "a box rests on its farthest part";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-78.f, 5.f, -14.f}, {0, -1, 0}, hit, 10.f));
  EXPECT_EQ(hit.rigidbody, root->Get<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 0.15f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
