#include "engine/core/MathF.h"
#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

// Two bodies: A (2 kg) with two box parts as children, B (5 kg) with one part on itself.
class CompoundTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    Ground();
    a = World::Active().CreateObject("A");
    a->transform()->SetPosition({0.f, 3.f, 0.f});
    a->Add<Rigidbody>()->SetMass(2.f);
    part1 = Box("Part1", {0.f, 3.f, 1.f}, glm::vec3(0.5f), 0.f, a->transform());
    part2 = Box("Part2", {0.f, 3.f, -1.f}, glm::vec3(0.5f), 0.f, a->transform());
    b = Box("B", {0.f, 3.f, 0.f}, glm::vec3(1.f, 0.5f, 1.5f), 5.f);
    Steps(1);
  }
  struct Pose {
    glm::vec3 p;
    glm::quat q;
  };
  static Pose PoseOf(SceneObject* o) { return {o->transform()->position(), o->transform()->rotation()}; }
  /// Pose of `o` in the frame of `frame`.
  static Pose Relative(SceneObject* frame, SceneObject* o) {
    glm::quat inv = glm::inverse(frame->transform()->rotation());
    return {inv * (o->transform()->position() - frame->transform()->position()), inv * o->transform()->rotation()};
  }

  SceneObject *a, *b, *part1, *part2;
};

TEST_F(CompoundTest, WeldMergesIntoOneBodyKeepingPosesAndMassAndUndoSplitsIt) {
  Pose before1 = PoseOf(part1), before2 = PoseOf(part2), before_b = PoseOf(b);
  part1->transform()->SetParent(b->transform());
  part2->transform()->SetParent(b->transform());
  World::Destroy(a->Get<Rigidbody>());
  Steps(1);

  Rigidbody* body_b = b->Get<Rigidbody>();
  EXPECT_EQ(part1->Get<BoxCollider>()->attachedRigidbody(), body_b);
  EXPECT_EQ(part2->Get<BoxCollider>()->attachedRigidbody(), body_b);
  EXPECT_FLOAT_EQ(body_b->mass(), 5.f);
  // The frame of the merge moved everything by one step of fall only, together.
  float dy = b->transform()->position().y - before_b.p.y;
  EXPECT_NEAR(part1->transform()->position().y - before1.p.y, dy, 1e-4f);
  EXPECT_NEAR(part2->transform()->position().y - before2.p.y, dy, 1e-4f);
  EXPECT_NEAR(glm::length(part1->transform()->position() - before1.p - glm::vec3(0, dy, 0)), 0.f, 1e-4f);

  // Tumble: spin it and let it fall and land; the parts keep their places on B.
  Pose rel1 = Relative(b, part1), rel2 = Relative(b, part2);
  body_b->SetAngularVelocity({3.f, 1.f, 2.f});
  Steps(100);
  Pose after1 = Relative(b, part1), after2 = Relative(b, part2);
  EXPECT_LT(glm::length(after1.p - rel1.p), 1e-4f);
  EXPECT_LT(glm::length(after2.p - rel2.p), 1e-4f);
  EXPECT_LT(Angle(after1.q, rel1.q), 0.01f);
  // It collides as one piece: no part sinks into the ground.
  for (SceneObject* o : {part1, part2, b})
    EXPECT_GT(o->Get<BoxCollider>()->bounds().min().y, -0.06f) << o->name;
  EXPECT_LT(b->Get<BoxCollider>()->bounds().min().y, 1.f);  // and it did come down

  // Undo: a new body on A and the parts moved back split it again.
  auto* body_a = a->Add<Rigidbody>();
  body_a->SetMass(2.f);
  part1->transform()->SetParent(a->transform());
  part2->transform()->SetParent(a->transform());
  Steps(1);
  EXPECT_EQ(part1->Get<BoxCollider>()->attachedRigidbody(), body_a);
  EXPECT_EQ(b->Get<BoxCollider>()->attachedRigidbody(), body_b);
  Physics::SetGravity({0.f, 0.f, 0.f});
  body_a->SetVelocity({0.f, 0.f, 0.f});
  body_b->SetVelocity({0.f, 0.f, 0.f});
  body_b->SetAngularVelocity({0.f, 0.f, 0.f});
  Steps(1);
  glm::vec3 b_at = b->transform()->position();
  glm::vec3 a_at = a->transform()->position(), part1_at = part1->transform()->position();
  body_a->AddForce({0.f, 6.f, 0.f}, ForceMode::VelocityChange);
  Steps(10);
  // A's parts slide along B's ends, which they touch: contact and friction there move A by millimetres.
  EXPECT_NEAR(a->transform()->position().y - a_at.y, 1.2f, 5e-3f);
  EXPECT_NEAR(part1->transform()->position().y - part1_at.y, 1.2f, 5e-3f);  // A's part went with A
  EXPECT_LT(glm::length(b->transform()->position() - b_at), 0.02f);  // B did not go with A
  EXPECT_GT(body_a->velocity().y, 5.f);
}

TEST_F(CompoundTest, BodyMassStaysAsSetAndDisablingAPartRebuilds) {
  Rigidbody* body_a = a->Get<Rigidbody>();
  EXPECT_FLOAT_EQ(body_a->mass(), 2.f);
  // The centre of mass is between the two parts; without part2 it moves onto part1.
  EXPECT_NEAR(body_a->worldCenterOfMass().z, 0.f, 1e-4f);
  part2->SetActive(false);
  Steps(1);
  EXPECT_NEAR(body_a->worldCenterOfMass().z, 1.f, 1e-4f);
  EXPECT_FLOAT_EQ(body_a->mass(), 2.f);
  EXPECT_NEAR(a->transform()->position().z, 0.f, 1e-4f);  // the pivot stays where it was
  part2->SetActive(true);
  Steps(1);
  EXPECT_NEAR(body_a->worldCenterOfMass().z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
