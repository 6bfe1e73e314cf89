// The undo history: creations undone newest first, records whose objects are gone passed over, a
// weld undone with the first group's recorded mass at rest while the second keeps its velocity,
// weld chains undone in order, gadgets taking the body they belong to again, and Z under both
// control schemes.
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "engine/scene/World.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "tests/game/BuildingFixture.h"

using namespace engine;
using namespace game;
using Mode = ToolGun::Mode;

namespace {

// Tests stand props in front of the eye, join or delete them with the tool gun or record them by
// hand, then undo through Z or a direct history->Back() and compare parents, bodies and the number
// of records. Checks placed straight after Back, before another frame, pin down what the undo does
// at once; those after Frames look at what physics and destruction make of it. Objects that may be
// destroyed are held as Ref, which turns false when they are gone.
class UndoHistoryTest : public testing_support::BuildingFixture {
 protected:
  void SetUp() override {
    BuildingFixture::SetUp();
    BuildTools();
  }
  /// Welds `first` onto `second` with the tool gun, aiming at their near faces `lift` metres below the middle.
  void Weld(SceneObject* first, SceneObject* second, float lift = 0) {
    // The order of the two shots matters: the object hit first ends up as a child of the second
    // one's group and loses its own body. Swapping them would reverse the expectations of the weld
    // tests.
    FireAt(Mode::Weld, Face(first) + glm::vec3(0, lift, 0));
    FireAt(Mode::Weld, Face(second) + glm::vec3(0, lift, 0));
  }
  /// Z for one frame.
  void PressZ() {
    // The second frame, with the key up, makes the next call a fresh press; without it two calls
    // in a row would look like one long hold.
    Key(KeyCode::KeyZ, true);
    Frames(1);
    Key(KeyCode::KeyZ, false);
    Frames(1);
  }
};

TEST_F(UndoHistoryTest, ZUndoesSpawnsNewestFirstUnderBothSchemes) {
  for (auto control : {PlatformManager::Control::Pc, PlatformManager::Control::Mobile}) {
    SCOPED_TRACE(control == PlatformManager::Control::Pc ? "Pc" : "Mobile");
    // The world is rebuilt for each scheme inside one test. The base fixture's SetUp is called
    // instead of this class's own, which would already build the tools with the default control.
    // The framework's own TearDown then closes the last pass.
    TearDown();
    testing_support::GadgetFixture::SetUp();
    BuildTools(control);
    Frames(1);
    SceneObject* crate = TemplateLibrary::Load("Crate");
    std::vector<Ref<SceneObject>> spawned;
    for (float yaw : {-30.f, 0.f, 30.f}) {
      // Turning the eye 30 degrees between spawns keeps the three crates from being built in the
      // same place.
      eye()->SetRotation(Euler(0, yaw, 0));
      game_manager->Buld(crate);
      // The newest record is at the back of the storage, so its obj_1 is the crate just built.
      spawned.push_back(history->back_storage.back().obj_1);
    }
    // Inside the body, left is the number of crates that must survive: after the first press it is
    // 2, so crates 0 and 1 remain and crate 2, the newest, is gone.
    for (int left = 3; left-- > 0;) {
      PressZ();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(bool(spawned[i]), i < left) << "after " << 3 - left << " presses";
    }
    EXPECT_EQ(Records(), 0u);
    PressZ();  // an empty history does nothing
  }
}

TEST_F(UndoHistoryTest, RecordsWhoseObjectsAreGoneArePassedOver) {
  Ref<SceneObject> first = Ahead("First", -2);
  Ref<SceneObject> a = Ahead("A", 0), b = Ahead("B", 2);
  // AddDelete records a spawn, which undoing destroys. With the weld between them the storage
  // reads, oldest first: First, A, the weld, B and the odd record, five in all.
  history->AddDelete(first.Get());
  history->AddDelete(a.Get());
  Frames(1);
  Weld(a.Get(), b.Get());
  history->AddDelete(b.Get());
  BackStorage odd;
  odd.type = BackStorage::Object_Type::ToolsObject;
  history->back_storage.push_back(odd);
  ASSERT_EQ(Records(), 5u);

  // Unlike a record whose object is gone, the odd one uses up the whole press: Back removes it and
  // stops, leaving B's record untouched.
  history->Back();
  EXPECT_EQ(Records(), 4u) << "a record of no kind the game makes is only removed";
  EXPECT_TRUE(first && a && b);
  FireAt(Mode::Delete, Face(b.Get()));  // the whole group, A with it
  Frames(1);
  ASSERT_FALSE(a || b);
  // Of the four records left, B's spawn, the weld and A's spawn refer to destroyed objects, so
  // this single call runs down to First and empties the storage.
  history->Back();
  Frames(1);
  EXPECT_FALSE(first) << "one press passes over the gone spawn, weld and spawn records and undoes the first spawn";
  EXPECT_EQ(Records(), 0u);
}

TEST_F(UndoHistoryTest, UndoingAWeldGivesTheFirstGroupItsRecordedMassAtRestAndTheSecondKeepsItsVelocity) {
  SceneObject* a = Ahead("A", -1, 3);
  // The parts sit a metre above the middle, clear of the weld shots, and show whether each child
  // returns to the parent it had before the weld.
  SceneObject* a_part = Prop("APart", {-1, kEyeHeight + 1, 6}, 0, "WeldObject", "Object", a);
  SceneObject* b = Ahead("B", 1, 10);
  SceneObject* b_part = Prop("BPart", {1, kEyeHeight + 1, 6}, 0, "WeldObject", "Object", b);
  Frames(1);
  Weld(a, b);
  Frames(1);
  ASSERT_EQ(a->Get<Rigidbody>(), nullptr);
  // B's body now carries both groups. It is sent off at 2 m/s, and the velocity measured ten
  // frames later is what the undo has to preserve.
  BodyOf(b)->SetVelocity({0, 0, 2});
  BodyOf(b)->SetIsKinematic(false);
  Frames(10);
  const glm::vec3 b_velocity = BodyOf(b)->velocity();
  ASSERT_NEAR(b_velocity.z, 2.f, 1e-3f);

  history->Back();
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(a_part->transform()->parent(), a->transform());
  EXPECT_EQ(b_part->transform()->parent(), b->transform());
  ASSERT_NE(a->Get<Rigidbody>(), nullptr);
  EXPECT_FLOAT_EQ(BodyOf(a)->mass(), 3) << "the recorded mass";
  EXPECT_FLOAT_EQ(BodyOf(b)->mass(), 10);
  EXPECT_FALSE(BodyOf(b)->isKinematic()) << "its kinematic flag comes back";
  Frames(2);
  EXPECT_NEAR(glm::length(BodyOf(a)->velocity()), 0.f, 1e-4f) << "at rest";
  EXPECT_NEAR(glm::distance(BodyOf(b)->velocity(), b_velocity), 0.f, 1e-3f) << "B flies on";
  // Parenting alone does not prove that the part's collider moved over: had it stayed with B's
  // body, this ray would report B's.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(eye()->position(), Face(a_part) - eye()->position(), hit));
  EXPECT_EQ(hit.rigidbody, BodyOf(a)) << "A's part belongs to A's new body";
  EXPECT_EQ(Records(), 0u);
}

TEST_F(UndoHistoryTest, WeldChainsComeApartInTheReverseOrder) {
  SceneObject* a = Ahead("A", -2, 2);
  SceneObject* b = Ahead("B", 0, 4);
  SceneObject* c = Ahead("C", 2, 8);
  Frames(1);
  Weld(a, b);
  Frames(1);
  Weld(b, c);  // B's group, A with it, onto C
  Frames(1);
  // Welding flattens the hierarchy: A goes from B straight to C. Undoing the second weld must
  // therefore put A back under B as well as free B.
  EXPECT_EQ(a->transform()->parent(), c->transform());
  EXPECT_EQ(b->transform()->parent(), c->transform());

  history->Back();
  Frames(1);
  EXPECT_EQ(b->transform()->parent(), nullptr) << "first B's group leaves C";
  EXPECT_EQ(a->transform()->parent(), b->transform()) << "with A still in it";
  // B weighs 4 and not 2 + 4 although A is still welded to it, so the mass recorded for B's group
  // was B's own.
  EXPECT_FLOAT_EQ(BodyOf(b)->mass(), 4);
  history->Back();
  Frames(1);
  EXPECT_EQ(a->transform()->parent(), nullptr) << "then A's group leaves B";
  EXPECT_FLOAT_EQ(BodyOf(a)->mass(), 2);
  EXPECT_FLOAT_EQ(BodyOf(b)->mass(), 4);
  EXPECT_FLOAT_EQ(BodyOf(c)->mass(), 8);
}

TEST_F(UndoHistoryTest, GadgetsActOnTheFirstGroupsNewBodyAfterTheUndo) {
  SceneObject* a = Ahead("A", -1, 3);
  SceneObject* b = Ahead("B", 1, 10);
  Frames(1);
  Thruster* thruster = nullptr;
  HoverBall* ball = nullptr;
  ASSERT_TRUE(FitGadgets(a, thruster, ball));
  Weld(a, b, -0.3f);
  Frames(2);
  ASSERT_EQ(thruster->transform()->parent(), b->transform());

  history->Back();
  EXPECT_EQ(thruster->transform()->parent(), a->transform());
  EXPECT_EQ(thruster->rig.Get(), BodyOf(a)) << "the undo hands the thruster A's new body at once";
  EXPECT_EQ(ball->parent_rig.Get(), BodyOf(a));
  EXPECT_EQ(ball->joint->connectedBody.Get(), BodyOf(a));
  Frames(2);
  const glm::vec3 b_before = BodyOf(b)->velocity();
  // 36 N s on 3 + 2 = 5 kg gives about 7.2 m/s, so the bound of 5 leaves room for losses.
  Hold(1, 30);
  Frames(1);
  // Thirty pushes of 60 N over 0.02 s each: 36 N s, on A's 3 kg and the 2 kg ball it carries.
  EXPECT_GT(BodyOf(a)->velocity().z, 5.f) << "A is pushed";
  EXPECT_NEAR(glm::distance(BodyOf(b)->velocity(), b_before), 0.f, 0.01f) << "B is not";
}

TEST_F(UndoHistoryTest, AWeldUndoPassesOverRecordedChildrenThatAreGone) {
  SceneObject* a = Ahead("A", -1, 3);
  Ref<SceneObject> kept = Prop("Kept", {-1, kEyeHeight + 1, 6}, 0, "WeldObject", "Object", a);
  SceneObject* b = Ahead("B", 1, 10);
  Frames(1);
  FireAt(Mode::Thruster, Face(a));
  Frames(1);
  Ref<SceneObject> thruster = a->GetInChildren<Thruster>()->scene_object();
  // The thruster sits at the middle of A's near face, so the weld shots go 0.3 m lower to hit A
  // itself.
  Weld(a, b, -0.3f);
  Frames(1);
  FireAt(Mode::Delete, thruster->transform()->position() - glm::vec3(0, 0, 0.05f));  // the gadget alone
  Frames(1);
  ASSERT_FALSE(thruster);
  // Counted after the deletion, so the check below measures what Back alone removes.
  const size_t records = Records();

  history->Back();
  EXPECT_EQ(Records(), records - 1) << "the record is removed";
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(kept->transform()->parent(), a->transform()) << "the other children come back";
}

TEST_F(UndoHistoryTest, AnObjectWithoutABodyAtTheWeldGetsNoneBack) {
  SceneObject* fixed = Ahead("Fixed", -1, 0);  // a static prop tagged for welding
  SceneObject* b = Ahead("B", 1, 10);
  Frames(1);
  Weld(fixed, b);
  Frames(1);
  EXPECT_EQ(fixed->transform()->parent(), b->transform());
  // A recorded mass of 0 goes with having had no body, and the undo then adds none instead of a
  // body of 0 kg.
  EXPECT_FLOAT_EQ(history->back_storage.back().rig_prop_1.mass, 0);
  history->Back();
  Frames(1);
  EXPECT_EQ(fixed->transform()->parent(), nullptr);
  EXPECT_EQ(fixed->Get<Rigidbody>(), nullptr) << "it stands fixed again, as before the weld";
}

}  // namespace
