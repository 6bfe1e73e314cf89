/*
 * Ray and sphere queries are run against a fixed row of colliders along +z, and the layer names
 * that filter them are checked on their own. The fixture builds the row anew for each test and
 * nothing here steps the simulation, so the expected distances follow from the placed geometry:
 * near faces at z = 2.5, 5.5 and 9.5. Objects moved or put on another layer between two queries
 * must therefore be picked up by the next query itself.
 */
#include "engine/physics/LayerMask.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Along +z from the origin: a trigger at z = 3, a child collider of a body at z = 6 (on layer 8),
// a static wall at z = 10.
class QueryTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    // The base set-up resets the engine context, so it has to run before anything is created.
    PhysicsFixture::SetUp();
    Physics::SetGravity({0.f, 0.f, 0.f});
    trigger = Box("Zone", {0.f, 0.f, 3.f}, glm::vec3(1.f), 0.f);
    trigger->Get<BoxCollider>()->isTrigger = true;
    body = World::Active().CreateObject("Body");
    body->transform()->SetPosition({0.f, 0.f, 5.f});
    body->Add<Rigidbody>();
    // Mass 0 gives the part no Rigidbody of its own, so its collider counts towards its parent's.
    // The position is in world space although the part has a parent: it spans z = 5.5 to 6.5.
    part = Box("Part", {0.f, 0.f, 6.f}, glm::vec3(1.f), 0.f, body->transform());
    part->layer = 8;
    wall = Box("Wall", {0.f, 0.f, 10.f}, glm::vec3(4.f, 4.f, 1.f), 0.f);
  }
  SceneObject *trigger, *body, *part, *wall;
};

TEST_F(QueryTest, RaycastHonoursLengthMaskAndTriggers) {
  struct Case {
    const char* what;
    // 2.4 and 9.4 end 0.1 m before the near faces of the trigger and the wall.
    float max_distance;
    int mask;
    QueryTriggerInteraction triggers;
    const char* hit;  // null: nothing
    // Doubles as the expected z of the hit point, because the ray starts at the origin and runs
    // along +z.
    float distance;
  } cases[] = {
      {"first is the trigger", Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Zone", 2.5f},
      {"triggers ignored", Physics::kInfinity, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Part", 5.5f},
      {"too short", 2.4f, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, nullptr, 0},
      {"layer 8 masked out", Physics::kInfinity, ~(1 << 8), QueryTriggerInteraction::Ignore, "Wall", 9.5f},
      {"only layer 8", Physics::kInfinity, 1 << 8, QueryTriggerInteraction::Collide, "Part", 5.5f},
      {"short of the wall", 9.4f, ~(1 << 8), QueryTriggerInteraction::Ignore, nullptr, 0},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    // The direction has length 2, yet distances and the limit stay in metres: the trigger is
    // reported at 2.5, not 1.25.
    bool any = Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, hit, c.max_distance, c.mask, c.triggers);
    // An assertion rather than an expectation: on a mismatch the test ends here, before the
    // collider of a missed ray is read.
    ASSERT_EQ(any, c.hit != nullptr) << c.what;
    if (!any) continue;
    EXPECT_EQ(hit.collider->scene_object()->name, c.hit) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.what;
  }
}

TEST_F(QueryTest, HitOnAChildColliderReportsTheBodyAndItsObject) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, 1 << 8));
  EXPECT_EQ(hit.collider, part->Get<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, body->Get<Rigidbody>());
  // The transform is that of the body's object, not of the part that was struck. For the wall,
  // which has no body, it is the wall's own.
  EXPECT_EQ(hit.transform, body->transform());
  ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, ~(1 << 8), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.transform, wall->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);

  // "Ignore Raycast" objects are skipped by the default mask; moved objects are found where they are now.
  wall->layer = Layers::NameToLayer("Ignore Raycast");
  // Nothing is left to hit: the trigger is ignored, the part's layer is cleared from the mask, and
  // the wall now sits on the skipped layer.
  EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f, Physics::kDefaultRaycastLayers & ~(1 << 8),
                                QueryTriggerInteraction::Ignore));
  wall->layer = 0;
  wall->transform()->SetPosition({0.f, 0.f, 20.f});
  ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, ~(1 << 8), QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

  // With default arguments the trigger and layer 8 are both included, and the hits are expected
  // nearest first.
  auto all = Physics::RaycastAll({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider->scene_object(), trigger);
  EXPECT_EQ(all[1].collider->scene_object(), part);
  EXPECT_EQ(all[2].collider->scene_object(), wall);
}

TEST_F(QueryTest, OverlapSphereFindsCollidersInsideTheRadiusOnly) {
  struct Case {
    float radius;
    size_t count;  // the trigger's near face is 2.5 m away, the part's 5.5 m, the wall's 9.5 m
  } cases[] = {{2.45f, 0}, {2.55f, 1}, {5.45f, 1}, {5.55f, 2}, {9.55f, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, c.radius).size(), c.count) << c.radius;
  // Radius 9.55 reaches all three; ignoring triggers leaves part and wall, and the layer 8 mask
  // leaves the part alone.
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 9.55f, ~0, QueryTriggerInteraction::Ignore).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0.f, 0.f, 0.f}, 9.55f, 1 << 8).size(), 1u);
}

TEST(LayerMaskTest, NamesAndMasks) {
  // Names are shared state and this test has no fixture to reset them, so it restores the built-in
  // ones before and after.
  Layers::ResetNames();
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
  EXPECT_EQ(Layers::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI"}), (1 << 0) | (1 << 5));
  // Masks follow the names the content loader sets.
  std::array<std::string, 32> names;
  names[9] = "Grabbable";
  // Replaces the whole table instead of merging into it, which is why "Default" is no longer found
  // below.
  Layers::SetNames(names);
  EXPECT_EQ(Layers::NameToLayer("Grabbable"), 9);
  EXPECT_EQ(Layers::NameToLayer("Default"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Grabbable"}), 1 << 9);
  Layers::ResetNames();
}

}  // namespace
}  // namespace engine::testing
