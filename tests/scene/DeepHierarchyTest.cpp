// A hierarchy far deeper than any content allows (built by code, as a long weld chain would be)
// still moves, answers world poses and is destroyed without running out of stack.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/scene/World.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

class DeepHierarchyTest : public testing_support::SceneFixture {};

TEST_F(DeepHierarchyTest, AChainOfAHundredThousandObjectsMovesAndIsDestroyed) {
  constexpr int kDepth = 100000;
  SceneObject* root = Make("Link");
  SceneObject* leaf = root;
  for (int i = 1; i < kDepth; ++i) {
    leaf = Make("Link", leaf);
    leaf->transform()->SetLocalPosition({0, 1, 0});
  }
  EXPECT_FLOAT_EQ(leaf->transform()->position().y, kDepth - 1);
  root->transform()->SetLocalPosition({5, 0, 0});
  root->transform()->SetLocalEulerAngles({0, 0, 90});
  const glm::vec3 moved = leaf->transform()->position();
  EXPECT_NEAR(moved.x, 5 - (kDepth - 1), 1.0f);
  EXPECT_NEAR(moved.y, 0, 1.0f);

  const size_t live_before = Object::LiveCount();
  World::Destroy(root);
  Frames(1);
  EXPECT_EQ(Object::LiveCount(), live_before - 2 * kDepth) << "each link is an object and its transform";
}

}  // namespace
