#include <cmath>

#include "engine/physics/internal/PhysicsWorld.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

using internal::PhysicsWorld;

class ShapeSharingTest : public PhysicsFixture {
 protected:
  size_t Shapes() {
    PhysicsWorld::Get().Sync();
    return PhysicsWorld::Get().ShapeCount();
  }
};

TEST_F(ShapeSharingTest, CollidersOfOneSizeShareAShapeFreedWithTheLast) {
  size_t before = Shapes();
  Ground();
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(Box("Box", {i * 2.f, 0.5f, 0.f}));
  // The same size through the object's scale counts as the same box.
  SceneObject* scaled = Box("Scaled", {0.f, 0.5f, 4.f}, glm::vec3(0.5f));
  scaled->transform()->SetLocalScale(glm::vec3(2.f));
  EXPECT_EQ(Shapes(), before + 2);  // the ground and one unit box

  // A changed size gets its own shape; changing it back shares again.
  boxes[0]->Get<BoxCollider>()->size = {1.f, 2.f, 1.f};
  EXPECT_EQ(Shapes(), before + 3);
  boxes[0]->Get<BoxCollider>()->size = glm::vec3(1.f);
  EXPECT_EQ(Shapes(), before + 2);

  Steps(5);  // and they still collide: nothing falls through the ground
  for (SceneObject* b : boxes) EXPECT_GT(b->transform()->position().y, 0.4f) << b->name;

  for (SceneObject* b : boxes) World::Destroy(b);
  Steps(1);
  EXPECT_EQ(Shapes(), before + 2);  // the scaled box still holds the unit box
  World::Destroy(scaled);
  Steps(1);
  EXPECT_EQ(Shapes(), before + 1);
}

TEST_F(ShapeSharingTest, WeldedPartsShareShapesWithLooseOnes) {
  size_t before = Shapes();
  SceneObject* body = Box("Body", {0.f, 3.f, 0.f}, glm::vec3(0.5f), 2.f);
  for (int i = 0; i < 4; ++i) Box("Part", {i - 1.5f, 3.f, 1.f}, glm::vec3(0.5f), 0.f, body->transform());
  Box("Loose", {5.f, 3.f, 0.f}, glm::vec3(0.5f), 1.f);
  EXPECT_EQ(Shapes(), before + 1);
  EXPECT_FLOAT_EQ(body->Get<Rigidbody>()->mass(), 2.f);
}

TEST_F(ShapeSharingTest, ASizeThatIsNotANumberCollidesWithNothing) {
  Ground();
  SceneObject* bad = Box("Bad", {0.f, 2.f, 0.f}, glm::vec3(std::nanf(""), 1.f, 1.f));
  SceneObject* fine = Box("Fine", {3.f, 0.5f, 0.f});
  Steps(50);
  EXPECT_LT(bad->transform()->position().y, 0.f);  // falls through: nothing to collide with
  EXPECT_NEAR(fine->transform()->position().y, 0.5f, 0.05f);
  EXPECT_FALSE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 4.f));
}

}  // namespace
}  // namespace engine::testing
