// The tool gun's machine modes on props of their own: an axle joins two groups and follows its
// other end through a weld and its undo, a limb refuses one with a notice, a copy leaves ties to
// outside props behind, deleting either end cuts a tie, and every wheel on one body turns the same
// way for the same number whichever side it was fitted from.
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RopeJoint.h"
#include "game/gadgets/Axle.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Rope.h"
#include "game/core/Notices.h"
#include "tests/game/BuildingFixture.h"

using namespace engine;
using namespace game;
using Mode = ToolGun::Mode;

namespace {

class MachineToolTest : public testing_support::BuildingFixture {
 protected:
  void SetUp() override {
    BuildingFixture::SetUp();
    BuildTools();
    panel->axleSettings = {.forward_button = 6, .back_button = 7, .speed = 180, .torque = 50, .speed_text = {}, .torque_text = {}};
    wheel = Ahead("Wheel", -1.5f);
    deck = Ahead("Deck", 1.5f);
    Frames(1);
  }
  /// An axle from `w` (fired at its near face) to `d`.
  Axle* AxleOn(SceneObject* w, SceneObject* d) {
    FireAt(Mode::Axle, Face(w));
    FireAt(Mode::Axle, Face(d));
    Frames(1);
    return w->Get<Axle>();
  }
  /// The newest notice posted, taking every waiting one off the board.
  static std::string Said() {
    std::string last;
    for (Notices::Notice n; Notices::Take(n);) last = n.text;
    return last;
  }
  SceneObject* wheel = nullptr;
  SceneObject* deck = nullptr;
};

TEST_F(MachineToolTest, AnAxleJoinsTwoGroupsWithThePanelsValuesAndIsUndone) {
  FireAt(Mode::Axle, Face(wheel));
  EXPECT_EQ(Said(), "Axle: now the prop it turns on");
  FireAt(Mode::Axle, Face(wheel));
  EXPECT_EQ(Said(), "Axle: choose another prop, not the wheel's own group");
  FireAt(Mode::Axle, Face(deck));
  Frames(1);
  Axle* axle = wheel->Get<Axle>();
  ASSERT_TRUE(axle);
  EXPECT_EQ(axle->other.Get(), deck->transform());
  EXPECT_EQ(axle->forward_button, 6);
  EXPECT_EQ(axle->speed, 180.f);
  EXPECT_NEAR(glm::length(axle->pivot - glm::vec3(0, 0, -0.5f)), 0.f, 1e-4f) << "the picked point, wheel space";
  EXPECT_NEAR(std::abs(axle->axis.z), 1.f, 1e-4f) << "along the hit normal";
  ASSERT_TRUE(axle->hinge && axle->hinge->IsHolding());
  EXPECT_EQ(axle->hinge->connectedBody.Get(), BodyOf(deck));
  // Its motor runs on its numbers and stops when they are let go.
  keys->ButtonDown(6);
  Frames(2);
  EXPECT_EQ(axle->drive(), 1);
  EXPECT_TRUE(axle->hinge->useMotor);
  keys->ButtonUp(6);
  Frames(2);
  EXPECT_EQ(axle->drive(), 0);
  EXPECT_FALSE(axle->hinge->useMotor);
  const size_t records = Records();
  history->Back();
  Frames(1);
  EXPECT_EQ(wheel->Get<Axle>(), nullptr);
  EXPECT_EQ(wheel->Get<HingeJoint>(), nullptr) << "the joint goes with it";
  EXPECT_EQ(Records(), records - 1);
}

TEST_F(MachineToolTest, ARopeAndABalloonAreUndoneLikeAWeld) {
  panel->ropeSettings.length = 0.f;
  FireAt(Mode::Rope, Face(wheel));
  EXPECT_EQ(Said(), "Rope: now the other end");
  FireAt(Mode::Rope, Face(deck));
  Frames(1);
  Rope* rope = wheel->Get<Rope>();
  ASSERT_TRUE(rope);
  EXPECT_NEAR(rope->length, glm::length(Face(deck) - Face(wheel)), 1e-3f) << "length 0: the distance";
  EXPECT_TRUE(rope->joint && rope->joint->IsHolding());
  panel->balloonSettings.lift = 30.f;
  FireAt(Mode::Balloon, deck->transform()->position() + glm::vec3(0, 0.5f, 0));
  Frames(1);
  SceneObject* balloon = nullptr;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (o.Get<Balloon>()) balloon = &o;
  });
  ASSERT_TRUE(balloon);
  EXPECT_EQ(balloon->Get<Balloon>()->lift, 30.f);
  ASSERT_TRUE(balloon->Get<Rope>());
  EXPECT_EQ(balloon->Get<Rope>()->other.Get(), deck->transform());
  const Ref<SceneObject> fitted = balloon;
  history->Back();  // the balloon
  Frames(1);
  EXPECT_FALSE(fitted) << "gone with its rope";
  history->Back();  // the rope
  Frames(1);
  EXPECT_EQ(wheel->Get<Rope>(), nullptr);
  EXPECT_FALSE(wheel->marked_for_destroy());
}

TEST_F(MachineToolTest, ALimbRefusesAnAxleWithANotice) {
  SceneObject* limb = Ahead("Arm", 0, 5, "RagdollPart");
  Frames(1);
  FireAt(Mode::Axle, Face(limb));
  EXPECT_EQ(Said(), "A ragdoll's limb takes no axle");
  FireAt(Mode::Axle, Face(wheel));
  FireAt(Mode::Axle, Face(limb));
  EXPECT_EQ(Said(), "A ragdoll's limb takes no axle");
  Frames(1);
  EXPECT_EQ(wheel->Get<Axle>(), nullptr);
  EXPECT_EQ(limb->Get<Axle>(), nullptr);
}

TEST_F(MachineToolTest, AWeldOfTheOtherEndKeepsTheAxleOnTheMergedBodyAndItsUndoGivesItBack) {
  Axle* axle = AxleOn(wheel, deck);
  ASSERT_TRUE(axle);
  SceneObject* beam = Ahead("Beam", 3.f);
  Frames(1);
  FireAt(Mode::Weld, Face(deck));
  FireAt(Mode::Weld, Face(beam));  // the deck's group moves under the beam; the deck's body goes
  Frames(2);
  EXPECT_EQ(deck->transform()->parent(), beam->transform());
  EXPECT_EQ(axle->hinge->connectedBody.Get(), BodyOf(beam));
  EXPECT_TRUE(axle->hinge->IsHolding());
  history->Back();  // the weld
  Frames(2);
  EXPECT_EQ(axle->hinge->connectedBody.Get(), BodyOf(deck));
  EXPECT_TRUE(axle->hinge->IsHolding());
}

TEST_F(MachineToolTest, DeletingEitherEndCutsATieAndACopyLeavesOutsideTiesBehind) {
  Axle* axle = AxleOn(wheel, deck);
  ASSERT_TRUE(axle);
  FireAt(Mode::Duplicate, Face(wheel));
  FireAt(Mode::Duplicate, {-1.5f, 0.f, 9.f});
  Frames(2);
  int wheels = 0, axles = 0;
  World::ForEachLiveObject([&](SceneObject& o) {
    wheels += o.name == "Wheel";
    axles += static_cast<int>(o.GetAll<Axle>().size());
  });
  EXPECT_EQ(wheels, 2);
  EXPECT_EQ(axles, 1) << "the copy's axle to the deck outside it is not copied";
  FireAt(Mode::Delete, Face(deck));
  Frames(2);
  EXPECT_EQ(wheel->Get<Axle>(), nullptr) << "deleting the other end cuts the axle";
  EXPECT_EQ(wheel->Get<HingeJoint>(), nullptr);
}

TEST_F(MachineToolTest, WheelsOnBothSidesOfABodyTurnTheSameWay) {
  SceneObject* right = Ahead("Right", -3.5f);
  Frames(1);
  // Fired at from opposite sides, the two hit normals point opposite ways.
  const glm::vec3 home = eye()->position();
  for (SceneObject* w : {wheel, right}) {
    const glm::vec3 side(w == wheel ? 0.5f : -0.5f, 0, 0);
    eye()->SetPosition(w->transform()->position() + side * 4.f);
    FireAt(Mode::Axle, w->transform()->position() + side);
    eye()->SetPosition(home);
    FireAt(Mode::Axle, Face(deck));
  }
  Frames(1);
  ASSERT_TRUE(wheel->Get<Axle>() && right->Get<Axle>());
  EXPECT_NEAR(std::abs(wheel->Get<Axle>()->axis.x), 1.f, 1e-4f) << "fitted from the side";
  const glm::vec3 a = wheel->transform()->DirectionToWorld(wheel->Get<Axle>()->axis);
  const glm::vec3 b = right->transform()->DirectionToWorld(right->Get<Axle>()->axis);
  EXPECT_GT(glm::dot(a, b), 0.99f);
}

}  // namespace
