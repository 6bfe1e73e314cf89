// The tool gun: what each mode takes and leaves alone, welding two groups into one rigid body,
// deleting a gadget, a group or a whole ragdoll, copies and their height, gadget placement with
// the parameter panel's values, the feedback, the mode names on the tooltip panel, and a ray that
// passes through trigger volumes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundSource.h"
#include "engine/fx/Animator.h"
#include "engine/physics/FixedJoint.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "game/player/Ragdoll.h"
#include "game/player/RagdollPart.h"
#include "game/tools/ToolTips.h"
#include "tests/game/BuildingFixture.h"

using namespace engine;
using namespace game;
using Mode = ToolGun::Mode;

namespace {

// Exercises the tool gun by firing it in a chosen mode at a point in the world and reading the
// traces the shot leaves. Those traces are the feedback sound, the undo records in the history,
// the gun's pending weld or copy source, and the parents, bodies and existence of the objects hit.
// SetUp adds to the base fixture a sound source on the gun and an untagged floor whose top lies at
// y = 0, so aims with y = 0 are aims at the floor. Destroyed objects go during the next frame, so
// the tests keep Refs to them and run a frame before checking that a Ref has turned empty.
class ToolGunTest : public testing_support::BuildingFixture {
 protected:
  void SetUp() override {
    BuildingFixture::SetUp();
    BuildTools();
    // The sound source goes on the gun's own object, so BuildTools must have made the gun first.
    // playOnCreate is off because a sound started by creation would look like feedback from the
    // first shot.
    sound = gun->scene_object()->Add<SoundSource>();
    sound->sound = "gen:tool_shot";
    sound->playOnCreate = false;
    gun->audio_source = sound;
    floor = Prop("Floor", {0, -0.5f, 0}, 0, "Untagged");
    floor->transform()->SetLocalScale({40, 1, 40});
  }
  /// Whether the last action gave its feedback; rewinds the sound for the next one.
  bool FedBack() {
    // Reading also resets: a second call without a new shot in between returns false. Tests that
    // don't care about a shot's feedback still call this and drop the result, so that the next
    // check hears the next shot alone.
    const bool playing = sound->isPlaying();
    sound->Stop();
    return playing;
  }
  static int Count(const char* name) {
    int n = 0;
    World::ForEachLiveObject([&](SceneObject& o) { n += o.name == name && !o.marked_for_destroy(); });
    return n;
  }
  SoundSource* sound = nullptr;
  SceneObject* floor = nullptr;
};

TEST_F(ToolGunTest, EveryModeActsOnlyOnItsTargets) {
  // The order must match the names array below, which is indexed with these values for the trace
  // message.
  enum Target { kGadget, kUntagged, kLimb, kNotWeld, kWeld };
  // Each row expects the outcome of a single shot. Weld and Duplicate on a WeldObject therefore
  // give feedback but 0 records, since a first press merely chooses the object; a successful
  // gadget placement adds 1. Delete gives feedback and destroys its target but adds no record.
  struct Case {
    Mode mode;
    Target target;
    bool feedback;
    int records;       // undo records added
    bool target_gone;  // the hit object (a limb: its ragdoll) is destroyed
  } cases[] = {
      {Mode::None, kWeld, false, 0, false},         {Mode::None, kGadget, false, 0, false},
      {Mode::Weld, kWeld, true, 0, false},          {Mode::Weld, kNotWeld, false, 0, false},
      {Mode::Weld, kLimb, false, 0, false},         {Mode::Weld, kGadget, false, 0, false},
      {Mode::Weld, kUntagged, false, 0, false},     {Mode::Delete, kGadget, true, 0, true},
      {Mode::Delete, kWeld, true, 0, true},         {Mode::Delete, kNotWeld, true, 0, true},
      {Mode::Delete, kLimb, true, 0, true},         {Mode::Delete, kUntagged, false, 0, false},
      {Mode::Duplicate, kWeld, true, 0, false},     {Mode::Duplicate, kLimb, false, 0, false},
      {Mode::Duplicate, kGadget, false, 0, false},  {Mode::Thruster, kWeld, true, 1, false},
      {Mode::Thruster, kNotWeld, true, 1, false},   {Mode::Thruster, kLimb, false, 0, false},
      {Mode::Thruster, kGadget, false, 0, false},   {Mode::Thruster, kUntagged, false, 0, false},
      {Mode::HoverBall, kWeld, true, 1, false},     {Mode::HoverBall, kLimb, false, 0, false},
      {Mode::HoverBall, kUntagged, false, 0, false}, {Mode::Dynamite, kUntagged, true, 1, false},
      {Mode::Dynamite, kLimb, true, 1, false},      {Mode::Dynamite, kWeld, true, 1, false},
      {Mode::Dynamite, kGadget, false, 0, false},
  };
  const char* names[] = {"gadget", "untagged surface", "ragdoll limb", "NotWeldObject", "WeldObject"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumNames<Mode>::Get()[int(c.mode)]) + " on a " + names[c.target]);
    // Each case gets a fresh world, gun and history, so a weld or copy source chosen in one row
    // can't turn the next row's shot into a second press. Tearing down first keeps the calls
    // paired with the SetUp that gtest ran before the test and the TearDown it runs after.
    TearDown();
    SetUp();
    Ref<SceneObject> hit;
    glm::vec3 aim;
    switch (c.target) {
      case kGadget: {
        SceneObject* group = Ahead("Group", 0);
        // The gadget target is made by the gun itself. The new group has no other children, so the
        // thruster is child 0. Its record is added before the count is taken below, and the
        // FedBack call here swallows the placement's sound; otherwise a refused shot at the gadget
        // would seem to have given feedback.
        FireAt(Mode::Thruster, Face(group));
        hit = group->transform()->GetChild(0)->scene_object();
        aim = hit->transform()->position() - glm::vec3(0, 0, 0.1f);
        FedBack();
        break;
      }
      case kUntagged:
        aim = {0, 0, 5};
        break;
      case kLimb: {
        SceneObject* doll = Make("Doll");
        SceneObject* limb = Prop("Limb", {0, kEyeHeight, 6}, 5, "RagdollPart", "Object", doll);
        limb->Add<RagdollPart>()->parent = doll;
        // The doll is watched instead of the limb, because deleting through a limb has to take the
        // whole ragdoll.
        hit = doll;
        aim = Face(limb);
        break;
      }
      case kNotWeld:
        hit = Ahead("Prop", 0, 10, "NotWeldObject");
        aim = Face(hit.Get());
        break;
      case kWeld:
        hit = Ahead("Prop", 0);
        aim = Face(hit.Get());
        break;
    }
    Frames(1);
    const size_t before = Records();
    FireAt(c.mode, aim);
    EXPECT_EQ(FedBack(), c.feedback);
    // The difference is taken in size_t and then cast to int, so a lost record shows up as -1 and
    // not as a huge number.
    EXPECT_EQ(int(Records() - before), c.records);
    Frames(1);
    // An untagged surface leaves hit empty from the start, so an empty Ref would wrongly read as a
    // deleted target there.
    if (c.target != kUntagged) {
      EXPECT_EQ(!hit, c.target_gone);
    }
  }
}

TEST_F(ToolGunTest, TheRayPassesThroughTriggerVolumes) {
  // A seat's volume between the gun and its aim, as beside a car.
  auto volume = [this](glm::vec3 at) {
    SceneObject* seat = Make("Seat");
    seat->layer = Layers::NameToLayer("Object");
    seat->transform()->SetPosition(at);
    auto* box = seat->Add<BoxCollider>();
    box->size = {3, 3, 1};
    box->isTrigger = true;
  };
  // The box is 1 deep, so it fills z 2.5 to 3.5 at eye height, across the line to the prop. A ray
  // that stopped at it would leave the prop alive.
  volume({0, kEyeHeight, 3});
  Ref<SceneObject> prop = Ahead("Prop", 0);
  Frames(1);
  FireAt(Mode::Delete, Face(prop.Get()));
  EXPECT_TRUE(FedBack());
  Frames(1);
  EXPECT_FALSE(prop) << "deleted behind the volume";

  // This volume fills z 3.5 to 4.5, while the aim is at z = 8. A stick placed on the volume would
  // stand near z = 4, so checking z alone tells the two outcomes apart.
  volume({0, 0.5f, 4});
  FireAt(Mode::Dynamite, {0, 0, 8});
  Frames(1);
  SceneObject* stick = nullptr;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (o.Get<Dynamite>()) stick = &o;
  });
  ASSERT_NE(stick, nullptr);
  EXPECT_NEAR(stick->transform()->position().z, 8.f, 0.2f) << "on the floor, not on the volume";
}

TEST_F(ToolGunTest, WeldedGroupsTumbleAsOneRigidBodyWithTheSecondBodysMass) {
  SceneObject* a = Ahead("A", -1, 3);
  SceneObject* a_part = Prop("APart", {-1, kEyeHeight + 1, 6}, 0, "WeldObject", "Object", a);
  SceneObject* a_model = Make("AModel", a);  // untagged: travels with its tagged parent
  SceneObject* b = Ahead("B", 1, 10);
  Frames(1);
  FireAt(Mode::Weld, Face(a));
  EXPECT_EQ(gun->currentWeld.Get(), a->transform()) << "the first press only chooses";
  EXPECT_TRUE(FedBack());
  FireAt(Mode::Weld, Face(a));
  EXPECT_EQ(gun->currentWeld.Get(), a->transform()) << "the same object again keeps the choice";
  EXPECT_EQ(Records(), 0u);
  FireAt(Mode::Weld, Face(b));
  EXPECT_TRUE(FedBack());
  EXPECT_FALSE(gun->currentWeld);

  // The weld flattens the tagged parts but leaves untagged ones where they were. Before it, A
  // holds APart and AModel; after it, B holds both A and APart, and AModel is still under A.
  EXPECT_EQ(a->transform()->parent(), b->transform());
  EXPECT_EQ(a_part->transform()->parent(), b->transform()) << "every tagged part becomes a direct child of the root";
  EXPECT_EQ(a_model->transform()->parent(), a->transform());
  ASSERT_EQ(Records(), 1u);
  // This is a reference into the history's own storage, so read it before another shot adds a
  // record, which could move the element.
  const BackStorage& record = history->back_storage.back();
  EXPECT_EQ(record.type, BackStorage::Object_Type::WeldObject);
  EXPECT_FLOAT_EQ(record.rig_prop_1.mass, 3);
  EXPECT_FLOAT_EQ(record.rig_prop_2.mass, 10);
  // The record lists both former children of the first root in their old order, including the
  // untagged AModel that did not change parent. The size is asserted first because the next lines
  // index into the list.
  ASSERT_EQ(record.childrens_1.size(), 2u);
  EXPECT_EQ(record.childrens_1[0].Get(), a_part->transform());
  EXPECT_EQ(record.childrens_1[1].Get(), a_model->transform());
  Frames(1);
  EXPECT_EQ(a->Get<Rigidbody>(), nullptr) << "the first root's body is gone";
  // The masses are not added up: the merged body keeps B's 10, not 13.
  EXPECT_FLOAT_EQ(BodyOf(b)->mass(), 10);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(eye()->position(), Face(a_part) - eye()->position(), hit));
  EXPECT_EQ(hit.rigidbody, BodyOf(b)) << "the first group's colliders belong to the merged body";

  // The floor has to be gone before gravity is switched on, or the pair would land on it instead
  // of falling and tumbling freely.
  World::Destroy(floor);
  Frames(1);
  Physics::SetGravity({0, -9.81f, 0});
  BodyOf(b)->SetAngularVelocity({1.5f, 0.7f, 2.f});
  // Both positions are stored in B's local space, where they stay constant however B moves and
  // turns, as long as the parts are rigidly attached.
  const glm::vec3 a_in_b = b->transform()->PointToLocal(a->transform()->position());
  const glm::vec3 part_in_b = b->transform()->PointToLocal(a_part->transform()->position());
  // The fall is measured at the centre of mass because the root's own position also circles around
  // it while the pair spins. Forty frames at 60 a second are about 0.67 s, which is a free fall of
  // roughly 2.2 units, well past the 1.5 asked for.
  const glm::vec3 start = BodyOf(b)->worldCenterOfMass();
  Frames(40);
  EXPECT_LT(BodyOf(b)->worldCenterOfMass().y, start.y - 1.5f) << "the pair falls";
  EXPECT_GT(Angle(b->transform()->rotation(), glm::quat(1, 0, 0, 0)), 20.f) << "and tumbles";
  EXPECT_NEAR(glm::distance(b->transform()->PointToLocal(a->transform()->position()), a_in_b), 0.f, 1e-4f);
  EXPECT_NEAR(glm::distance(b->transform()->PointToLocal(a_part->transform()->position()), part_in_b), 0.f,
              1e-4f)
      << "one rigid body: no sag, no wobble";
}

TEST_F(ToolGunTest, WeldingRefusesTwoPartsOfOneGroupAndForgetsAChoiceThatIsGone) {
  // A static group without a body: the hit objects are its parts themselves.
  SceneObject* frame = Make("Frame");
  frame->tag = "WeldObject";
  SceneObject* left = Prop("Left", {-1, kEyeHeight, 6}, 0, "WeldObject", "Object", frame);
  SceneObject* right = Prop("Right", {1, kEyeHeight, 6}, 0, "WeldObject", "Object", frame);
  Frames(1);
  FireAt(Mode::Weld, Face(left));
  FireAt(Mode::Weld, Face(right));
  EXPECT_EQ(Records(), 0u) << "one group is one body already";
  EXPECT_EQ(left->transform()->parent(), frame->transform());
  EXPECT_EQ(frame->transform()->parent(), nullptr);
  EXPECT_EQ(gun->currentWeld.Get(), left->transform()) << "the choice stays, as for the same object";
  // Left is still the pending choice here. Without this reset the shot at C would be a second
  // press and weld Left to C instead of choosing C.
  gun->currentWeld = nullptr;

  SceneObject* c = Ahead("C", 3);
  FireAt(Mode::Weld, Face(c));  // a new choice
  // D takes C's place only after a frame has removed C, so the shot can't hit the old object. If
  // the gun still counted C as chosen, the shot at D would be a second press and would not leave D
  // as the choice.
  World::Destroy(c);
  Frames(1);
  SceneObject* d = Ahead("D", 3);
  Frames(1);
  FireAt(Mode::Weld, Face(d));
  EXPECT_EQ(gun->currentWeld.Get(), d->transform()) << "a destroyed choice counts as none";
  EXPECT_EQ(Records(), 0u);
}

TEST_F(ToolGunTest, GadgetsMovedByAWeldActOnTheMergedBody) {
  SceneObject* a = Ahead("A", -1, 3);
  SceneObject* b = Ahead("B", 1, 10);
  Frames(1);
  Thruster* thruster = nullptr;
  HoverBall* ball = nullptr;
  ASSERT_TRUE(FitGadgets(a, thruster, ball));
  EXPECT_EQ(thruster->rig.Get(), BodyOf(a));
  FireAt(Mode::Weld, Face(a) + glm::vec3(0.3f, -0.3f, 0));  // beside the thruster, which would take the shot
  FireAt(Mode::Weld, Face(b));
  EXPECT_EQ(thruster->transform()->parent(), b->transform());
  EXPECT_EQ(ball->transform()->parent(), b->transform());
  // The two gadgets follow a weld differently. The ball has to point at B's body right after the
  // shot, with no frame in between, while the thruster looks its new body up on a later press.
  EXPECT_EQ(ball->parent_rig.Get(), BodyOf(b)) << "the ball is fixed to the merged body at once";
  EXPECT_EQ(ball->joint->connectedBody.Get(), BodyOf(b));
  Frames(2);
  EXPECT_NEAR(glm::length(BodyOf(b)->velocity()), 0.f, 0.05f) << "the ball sat half inside A: no jolt";

  Physics::SetGravity({0, -9.81f, 0});
  const float held = BodyOf(b)->worldCenterOfMass().y;
  Frames(60);
  EXPECT_NEAR(BodyOf(b)->worldCenterOfMass().y, held, 0.3f)
      << "the ball holds the merged group up (a second of free fall is 4.9 m; off-centre, it tilts a little)";
  // Thirty-one is one more than the thirty pushes counted below, because the first press after the
  // weld is spent finding the body. The expected speed is 30 * 60 * 0.02 / 12 = 3.
  Hold(1, 31);
  Frames(1);
  EXPECT_EQ(thruster->rig.Get(), BodyOf(b)) << "the first push after the weld only found the new body";
  // Thirty pushes of 60 N, each over one 0.02 s step, on the merged 10 kg and the 2 kg ball it carries.
  EXPECT_NEAR(BodyOf(b)->velocity().z, 30 * 60 * 0.02f / 12, 0.5f);
}

TEST_F(ToolGunTest, DeletingAGadgetTakesOnlyItButAnyOtherPartTakesTheWholeGroup) {
  SceneObject* group = Ahead("Group", 0);
  Ref<SceneObject> part = Prop("Part", {0, kEyeHeight + 1, 6}, 0, "WeldObject", "Object", group);
  Frames(1);
  FireAt(Mode::Thruster, Face(group));
  FireAt(Mode::HoverBall, part->transform()->position() + glm::vec3(0, 0.5f, 0));
  Frames(1);
  Ref<Thruster> thruster = group->GetInChildren<Thruster>();
  Ref<HoverBall> ball = group->GetInChildren<HoverBall>();
  ASSERT_TRUE(thruster && ball);
  FireAt(Mode::Delete, thruster->transform()->position() - glm::vec3(0, 0, 0.05f));
  Frames(1);
  EXPECT_FALSE(thruster);
  // The Ref is taken while the group still lives, because the plain pointer could not show
  // afterwards that the group was destroyed.
  Ref<SceneObject> root = group;
  EXPECT_TRUE(root && part && ball) << "the gadget alone";
  FireAt(Mode::Delete, Face(part.Get()));
  Frames(1);
  EXPECT_FALSE(root);
  EXPECT_FALSE(part);
  EXPECT_FALSE(ball);
}

TEST_F(ToolGunTest, ALimbDeletesTheWholeRagdollAndCannotBeWeldedCopiedOrFitted) {
  SceneObject* doll = World::Clone(*TemplateLibrary::Load("Ragdoll"), {0, 0, 6}, glm::quat(1, 0, 0, 0));
  Ref<SceneObject> root = doll;
  // The limb Refs are copied out now because the list belongs to the Ragdoll component, which goes
  // away with the doll.
  std::vector<Ref<Rigidbody>> limbs = doll->Get<Ragdoll>()->body_parts;
  Frames(1);
  const glm::vec3 torso = doll->transform()->Find("Torso")->position();
  for (Mode mode : {Mode::Weld, Mode::Duplicate, Mode::Thruster, Mode::HoverBall}) {
    FireAt(mode, torso);
    EXPECT_FALSE(FedBack()) << EnumNames<Mode>::Get()[int(mode)];
  }
  EXPECT_FALSE(gun->currentWeld);
  EXPECT_FALSE(gun->currentDuplicate);
  EXPECT_EQ(Records(), 0u);
  FireAt(Mode::Delete, torso);
  EXPECT_TRUE(FedBack());
  Frames(2);
  EXPECT_FALSE(root);
  for (const Ref<Rigidbody>& limb : limbs) EXPECT_FALSE(limb) << "every limb goes with the ragdoll";
}

TEST_F(ToolGunTest, CopiesStandHalfTheSourcesHeightAboveTheHitAndTheNextPressChoosesTheNextSource) {
  SceneObject* a = Ahead("A", 0, 4);
  a->transform()->SetLocalScale({1, 2, 1});
  a->transform()->SetRotation(Euler(0, 30, 0));
  SceneObject* b = Ahead("B", 3);
  Frames(1);
  // The box is turned 30 degrees, so on this line its front surface lies 0.5 / cos 30, about 0.58,
  // from the centre. A point 0.45 out is inside the box, and the ray meets the surface on its way
  // there.
  FireAt(Mode::Duplicate, a->transform()->position() - glm::vec3(0, 0, 0.45f));
  EXPECT_EQ(gun->currentDuplicate.Get(), a->transform());
  EXPECT_TRUE(FedBack());
  EXPECT_EQ(Records(), 0u) << "the first press only chooses the source";

  // The scaled box is 2 high and the turn about y leaves that unchanged, so half of it is 1. The
  // copy's centre then belongs at (0, 1, 4), which rests its underside on the floor.
  const float height = ToolGun::HeightObject(a->transform());
  EXPECT_NEAR(height, 1.f, 1e-3f) << "half the world height of its collider";
  FireAt(Mode::Duplicate, {0, 0, 4});  // the floor: an untagged surface
  EXPECT_TRUE(FedBack());
  ASSERT_EQ(Records(), 1u);
  SceneObject* copy = history->back_storage.back().obj_1.Get();
  EXPECT_EQ(copy->name, "A");
  EXPECT_NEAR(glm::distance(copy->transform()->position(), glm::vec3(0, height, 4)), 0.f, 1e-3f);
  EXPECT_NEAR(Angle(copy->transform()->rotation(), a->transform()->rotation()), 0.f, 1e-3f);
  EXPECT_FLOAT_EQ(BodyOf(copy)->mass(), 4);
  EXPECT_FALSE(gun->currentDuplicate) << "a copy clears the source";
  FireAt(Mode::Duplicate, {0, 0, 3});
  EXPECT_FALSE(FedBack()) << "an untagged surface with no source does nothing";

  // The first shot chooses A again. The second hits B while A is pending, so it places a copy of A
  // there and then takes B as the new source: one more record from two shots.
  FireAt(Mode::Duplicate, a->transform()->position() - glm::vec3(0, 0, 0.45f));
  FireAt(Mode::Duplicate, Face(b));
  EXPECT_EQ(Records(), 2u) << "a copy at B";
  EXPECT_EQ(gun->currentDuplicate.Get(), b->transform()) << "and B is the next source";

  // A source without a body is only forgotten, with feedback.
  SceneObject* fixed = Ahead("Fixed", -3, 0, "NotWeldObject");
  Frames(1);
  // B is still pending from the shots above and would be copied onto Fixed, so it is cleared to
  // make the next shot a plain choice.
  gun->currentDuplicate = nullptr;
  FireAt(Mode::Duplicate, Face(fixed));
  FedBack();
  FireAt(Mode::Duplicate, {-2, 0, 3});
  EXPECT_TRUE(FedBack());
  EXPECT_EQ(Records(), 2u);
  EXPECT_FALSE(gun->currentDuplicate);
}

TEST_F(ToolGunTest, HeightObjectReadsTheOwnColliderOrElseTheFirstBeneath) {
  SceneObject* tall = Prop("Tall", {0, 5, 0}, 0);
  tall->transform()->SetLocalScale({1, 3, 1});
  EXPECT_NEAR(ToolGun::HeightObject(tall->transform()), 1.5f, 1e-3f);
  // Lying on its side, the 3-unit length is horizontal and a 1-unit side stands upright, so the
  // half height drops from 1.5 to 0.5. No frame runs between the turn and the reading, so the
  // result must follow the current transform.
  tall->transform()->SetRotation(Euler(90, 0, 0));
  EXPECT_NEAR(ToolGun::HeightObject(tall->transform()), 0.5f, 1e-3f) << "world bounds";
  SceneObject* holder = Make("Holder");
  Prop("Inner", {0, 9, 0}, 0, "Untagged", "Object", holder)->transform()->SetLocalScale({1, 4, 1});
  EXPECT_NEAR(ToolGun::HeightObject(holder->transform()), 2.f, 1e-3f);
  EXPECT_EQ(ToolGun::HeightObject(Make("Empty")->transform()), 0.f);
}

TEST_F(ToolGunTest, GadgetsArePlacedFromTheLibraryWithThePanelsValues) {
  SceneObject* group = Ahead("Group", 0);
  SceneObject* part =
      Prop("Part", {0, kEyeHeight, 5}, 0, "WeldObject", "Object", group);  // nearer than the root
  Frames(1);
  FireAt(Mode::Thruster, Face(part));
  ASSERT_EQ(Records(), 1u);
  SceneObject* placed = history->back_storage.back().obj_1.Get();
  EXPECT_EQ(placed->name, "Thruster");
  EXPECT_EQ(placed->transform()->parent(), group->transform()) << "a child of the hit group's root";
  EXPECT_NEAR(glm::distance(placed->transform()->position(), Face(part)), 0.f, 1e-3f);
  // The surface hit faces back towards the gun, along -z, so the thruster's forward is +z. Since a
  // push acts along forward, it drives the group away from the side the thruster sits on.
  EXPECT_NEAR(glm::distance(placed->transform()->forward(), glm::vec3(0, 0, 1)), 0.f, 1e-4f)
      << "facing into the surface it sits on";
  Thruster* thruster = placed->Get<Thruster>();
  EXPECT_EQ(thruster->push_button, 1);
  EXPECT_EQ(thruster->pull_button, 2);
  EXPECT_FLOAT_EQ(thruster->force, 60);

  panel->SetThusterValue(90);
  // The shot lands 0.3 to the side because a thruster fired at the first gadget would be refused,
  // and the newest record would still be the old one with force 60. The hover ball below goes to
  // the other side for the same reason.
  FireAt(Mode::Thruster, Face(part) + glm::vec3(0.3f, 0, 0));
  EXPECT_FLOAT_EQ(history->back_storage.back().obj_1->Get<Thruster>()->force, 90);
  EXPECT_FLOAT_EQ(thruster->force, 60) << "placed gadgets keep their values";

  FireAt(Mode::HoverBall, Face(part) - glm::vec3(0.3f, 0, 0));
  SceneObject* ball = history->back_storage.back().obj_1.Get();
  EXPECT_EQ(ball->name, "HoverBall");
  EXPECT_EQ(ball->transform()->parent(), group->transform());
  EXPECT_NEAR(Angle(ball->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.f, 1e-3f);
  EXPECT_EQ(ball->Get<HoverBall>()->up_button, 3);
  EXPECT_EQ(ball->Get<HoverBall>()->down_button, 4);
  EXPECT_FLOAT_EQ(ball->Get<HoverBall>()->speed, 2);

  const glm::quat template_rotation = TemplateLibrary::Load("Dynamite")->transform()->rotation();
  FireAt(Mode::Dynamite, {2, 0, 4});  // the untagged floor
  SceneObject* stick = history->back_storage.back().obj_1.Get();
  EXPECT_EQ(stick->name, "Dynamite");
  EXPECT_EQ(stick->transform()->parent(), nullptr) << "free-standing";
  // The position is read before another frame runs, so it is the placement itself: the hit (2, 0,
  // 4) raised to (2, 1, 4).
  EXPECT_NEAR(glm::distance(stick->transform()->position(), glm::vec3(2, 1, 4)), 0.f, 1e-3f) << "one unit up";
  EXPECT_NEAR(Angle(stick->transform()->rotation(), template_rotation), 0.f, 1e-3f);
  EXPECT_EQ(stick->Get<Dynamite>()->butNum, 5);
  EXPECT_FLOAT_EQ(stick->Get<Dynamite>()->time, 2);
  EXPECT_EQ(Records(), 4u);
}

TEST_F(ToolGunTest, TheFeedbackFiresTheModelsAnimatorAndTheTooltipNamesTheMode) {
  auto* animator = Make("Model")->Add<Animator>();
  animator->controller = nlohmann::json::parse(R"({"parameters": {"Fire": "trigger"}, "default": "Idle",
      "states": [{"name": "Idle"}, {"name": "Fire", "clip": {"length": 0.25, "tracks": []}}],
      "transitions": [{"from": "*", "to": "Fire", "trigger": "Fire", "toSelf": true},
                      {"from": "Fire", "to": "Idle", "exitTime": 1}]})");
  animator->Rebuild();
  gun->animator = animator;
  SceneObject* tips_panel = Make("Tips");
  auto* tips = tips_panel->Add<ToolTips>();
  tips->panel = tips_panel;
  tips->main_name = Make("Name", tips_panel)->Add<Text>();
  tips->hint = Make("Hint", tips_panel)->Add<Text>();
  gun->tool_tips = tips;
  SceneObject* prop = Ahead("Prop", 0);
  Frames(1);
  gun->SetMode(0);
  EXPECT_EQ(tips->main_name->text, "None");
  EXPECT_TRUE(tips->hint->scene_object()->active_self()) << "in None the panel says how to choose a mode";

  FireAt(Mode::Weld, Face(prop));
  // One frame is enough for the trigger to move the animator into Fire and far too short to finish
  // the 0.25 s clip, after which it would go back to Idle.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Fire"));
  EXPECT_EQ(tips->main_name->text, "Weld");
  EXPECT_FALSE(tips->hint->scene_object()->active_self());
  gun->SetMode(5);
  EXPECT_EQ(tips->main_name->text, "Hover ball") << "the name the tool menu shows";
  // The two calls try a number past the end and one below zero. The mode set just before has to
  // survive both.
  gun->SetMode(11);
  gun->SetMode(-1);
  EXPECT_EQ(gun->mode, Mode::HoverBall) << "numbers that name no mode change nothing";
  EXPECT_EQ(gun->currentWeld.Get(), prop->transform()) << "a mode change keeps a pending weld";

  gun->SetEnabled(false);
  EXPECT_FALSE(tips_panel->active_self()) << "the panel shows exactly while the gun is enabled";
  gun->SetEnabled(true);
  EXPECT_TRUE(tips_panel->active_self());
}

}  // namespace
