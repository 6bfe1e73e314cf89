#include "engine/physics/CharacterController.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground();
    player = World::Active().CreateObject("Player");
    player->transform()->SetPosition({0.f, 1.1f, 0.f});
    cc = player->Add<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 2.f;
    cc->stepOffset = 0.4f;
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 10; ++i) cc->Move({0.f, -0.2f, 0.f});
  }
  /// Walks at 5 m/s along `dir` for `seconds` (50 moves a second) with a little gravity.
  void Walk(glm::vec3 dir, float seconds) {
    int n = static_cast<int>(seconds * 50.f + 0.5f);
    for (int i = 0; i < n; ++i) cc->Move(dir * (5.f * 0.02f) + glm::vec3(0.f, -0.05f, 0.f));
  }
  float FeetY() const { return player->transform()->position().y - 1.f; }

  SceneObject* player;
  CharacterController* cc;
};

TEST_F(CharacterControllerTest, WalksTenMetresOnFlatGround) {
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(FeetY(), cc->skinWidth, 0.01f);
  Walk({0.f, 0.f, 1.f}, 2.f);
  EXPECT_NEAR(player->transform()->position().z, 10.f, 0.01f);
  EXPECT_NEAR(FeetY(), cc->skinWidth, 0.01f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  Box("Wall", {0.f, 1.f, 3.f}, {20.f, 2.f, 1.f}, 0.f);  // face at z = 2.5
  // Walk diagonally into the wall: the sideways part carries on along it.
  Walk(glm::normalize(glm::vec3(1.f, 0.f, 1.f)), 2.f);
  glm::vec3 p = player->transform()->position();
  EXPECT_NEAR(p.z, 2.5f - cc->radius - cc->skinWidth, 0.05f);  // sweeps are good to a few cm
  EXPECT_GT(p.x, 6.f);
  EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
}

TEST_F(CharacterControllerTest, ClimbsALowStepAndStopsAtAHighOne) {
  struct Case {
    float step;
    bool climbs;
  } cases[] = {{0.3f, true}, {0.6f, false}};
  for (const Case& c : cases) {
    player->transform()->SetPosition({0.f, 1.1f, 0.f});
    Settle();
    SceneObject* step =
        Box("Step", {0.f, c.step / 2.f, 5.f}, {4.f, c.step, 4.f}, 0.f);  // front face at z = 3
    Walk({0.f, 0.f, 1.f}, 1.f);
    glm::vec3 p = player->transform()->position();
    if (c.climbs) {
      EXPECT_NEAR(p.z, 5.f, 0.01f) << c.step;
      EXPECT_NEAR(FeetY(), c.step + cc->skinWidth, 0.02f) << c.step;
      EXPECT_TRUE(cc->isGrounded());
    } else {
      // Stopped at the face, no further than the skin from it.
      EXPECT_LE(p.z, 3.f - cc->radius + 1e-3f) << c.step;
      EXPECT_GE(p.z, 3.f - cc->radius - cc->skinWidth - 0.03f) << c.step;
      EXPECT_NEAR(FeetY(), cc->skinWidth, 0.02f) << c.step;
    }
    World::Destroy(step);
    Steps(1);
  }
}

}  // namespace
}  // namespace engine::testing
