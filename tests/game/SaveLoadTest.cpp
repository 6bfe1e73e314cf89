// Loading saves into a map: a round trip of a built scene into a fresh map (objects, placements,
// gadget settings, kinematic and gravity flags, welded parts without bodies, hover balls joined,
// frozen limbs detached), the map's own props replaced by the file's rather than doubled, and the
// loader's edge cases: the "Level" key, missing and damaged files, names outside the save folder,
// unknown names, comments, limbs matched by position, values that do not read, and objects that
// cannot be restored skipped without losing the rest of the file.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/physics/FixedJoint.h"
#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/player/Ragdoll.h"
#include "game/tools/GraviPushka.h"
#include "tests/game/PersistenceFixture.h"
#include "tests/game/SaveFolderPaths.h"
#include "game/persistence/SaveDocument.h"
#include "tests/support/LogLines.h"

namespace {

using namespace engine;
using game::SaveAndLoad;

// Groundwork for the loading tests. A test either builds a scene and saves it, or writes the XML
// by hand, then loads it and looks objects up by tag through Roots. The index into that list is
// how a test tells one restored object from another, so the creation order matters.
class SaveLoadTest : public testing_support::PersistenceFixture {
 protected:
  /// The root objects tagged `tag` in the active scene, in creation order.
  static std::vector<SceneObject*> Roots(const char* tag) {
    std::vector<SceneObject*> out;
    // A welded part hangs under its group and is left out here, so a box with three parts welded
    // to it counts as one root.
    for (SceneObject* o : SceneObject::FindAllTagged(tag))
      if (!o->transform()->parent()) out.push_back(o);
    return out;
  }
  // Counts whole things, not pieces: a group is one and a ragdoll is one. A frozen limb has no
  // parent either, but it does not carry one of these three tags and adds nothing.
  static size_t Props() { return Roots("WeldObject").size() + Roots("NotWeldObject").size() + Roots("Ragdoll").size(); }
  /// A save file of the map "Sunvale" holding `body`.
  void WriteMapSave(const std::string& file, const std::string& body) { WriteSave(file, "<Sunvale>\n" + body + "</Sunvale>\n"); }
  static game::Ragdoll* RagdollOf(SceneObject* o) { return o->Get<game::Ragdoll>(); }

  /// The same elements, attributes and values in the same order; numbers within a millionth.
  static void ExpectSameSave(const std::string& a, const std::string& b) {
    // Both texts are parsed rather than compared as strings, so layout between the elements does
    // not matter while the order of elements and attributes does.
    pugi::xml_document da, db;
    ASSERT_TRUE(da.load_string(a.c_str()) && db.load_string(b.c_str()));
    // A std::function because the lambda calls itself for the children. It returns void, as the
    // ASSERT macros need; a failed ASSERT leaves just the current element's call, and the caller
    // goes on with the next pair.
    std::function<void(pugi::xml_node, pugi::xml_node)> same = [&](pugi::xml_node x, pugi::xml_node y) {
      ASSERT_STREQ(x.name(), y.name());
      pugi::xml_attribute ax = x.first_attribute(), ay = y.first_attribute();
      for (; ax && ay; ax = ax.next_attribute(), ay = ay.next_attribute()) {
        ASSERT_STREQ(ax.name(), ay.name()) << x.name();
        float fx = 0, fy = 0;
        // The tolerance grows with the number above 1: for 270 it is 0.00027, for 0.5 it stays
        // 0.000001. When either side is not a number, as with the flag "True", the texts must be
        // equal.
        if (TryReadFloat(ax.value(), fx) && TryReadFloat(ay.value(), fy))
          EXPECT_NEAR(fx, fy, 1e-6f * std::max(1.f, std::abs(fx))) << x.name() << " " << ax.name();
        else
          EXPECT_STREQ(ax.value(), ay.value()) << x.name() << " " << ax.name();
      }
      // The loop above ends with the shorter list, so an attribute left over on either side shows
      // up only here. The check after the children does the same for them.
      EXPECT_TRUE(!ax && !ay) << x.name() << ": the attributes differ";
      pugi::xml_node cx = x.first_child(), cy = y.first_child();
      for (; cx && cy; cx = cx.next_sibling(), cy = cy.next_sibling()) same(cx, cy);
      EXPECT_TRUE(!cx && !cy) << x.name() << ": the children differ";
    };
    same(da.document_element(), db.document_element());
  }
};

// The order of the checks matters. What the file alone decides is read before any frame runs; then
// two frames let the gadgets connect themselves, and thirty more show which bodies move.
TEST_F(SaveLoadTest, ASceneComesBackWholeInAFreshMap) {
  // The turn of 30 degrees makes the local offsets of the welded parts differ from their world
  // offsets, so a mix-up of the two would be noticed.
  SceneObject* box = Spawn("Box", {1, 2, 3}, {0, 30, 0});
  BodyOf(box)->SetVelocity({0.5f, -1.25f, 2});
  // The part comes first, the group it joins second. The children are later expected in the order
  // of welding: plank, thruster, hover ball.
  Weld(Spawn("Plank", {1, 2.75f, 3}), box);
  SceneObject* thruster = Spawn("Thruster", {1.5f, 2, 3}, {0, 270, 0});
  auto* t = thruster->Get<game::Thruster>();
  // Each setting gets a value of its own, so two fields swapped on the way through the file cannot
  // pass unnoticed.
  t->push_button = 1, t->pull_button = 2, t->force = 800;
  Weld(thruster, box);
  SceneObject* ball = Spawn("HoverBall", {1, 3, 3});
  auto* h = ball->Get<game::HoverBall>();
  h->up_button = 3, h->down_button = 4, h->speed = 2.5f, h->height = 5.5f;
  Weld(ball, box);
  SceneObject* dynamite = Spawn("Dynamite", {-4, 0.25f, 2});
  dynamite->Get<game::Dynamite>()->butNum = 7;
  dynamite->Get<game::Dynamite>()->time = 3.5f;
  SceneObject* frozen = Spawn("Crate", {0, 0.5f, -6}, {10, 45, 0});
  BodyOf(frozen)->SetIsKinematic(true);
  SceneObject* floating = Spawn("BeachBall", {2, 3, 8});
  BodyOf(floating)->SetUseGravity(false);
  Spawn("Ball", {-2, 3, 8});  // falls
  SceneObject* ragdoll = Spawn("Ragdoll", {10, 0, 0});
  Rigidbody* head = RagdollOf(ragdoll)->body_parts[2].Get();
  head->SetIsKinematic(true);
  // The head stays in body_parts although it no longer has a parent, so index 2 finds it again
  // after loading.
  head->transform()->SetParent(nullptr, true);  // carried off by the gravity gun and frozen there
  head->transform()->SetPosition({12, 3, 1});
  ASSERT_TRUE(save->Save("trip").ok());
  const std::string saved = ReadText(Folder() / "trip.xml");

  // The key must be set before the map opens, since opening is what reads it. It holds the file
  // name with its extension, while Save takes the name without.
  Preferences::SetString("Level", "trip.xml");
  FreshMap("Sunvale");
  Physics::SetGravity({0, -9.81f, 0});
  // Six roots: the box group, the crate and the ball under "WeldObject", the dynamite and the
  // beach ball under "NotWeldObject", and the ragdoll. The three welded parts are not counted.
  ASSERT_EQ(Props(), 6u);
  // Saved again before anything moves, the restored scene gives the same file (angles may differ in
  // the last digit: turning them into a rotation and back is not exact).
  ASSERT_TRUE(save->Save("again").ok());
  ExpectSameSave(ReadText(Folder() / "again.xml"), saved);

  // The roots come back in the order they were spawned, which the fixed indices here and below
  // rely on: box, crate, ball under this tag, and dynamite, beach ball under the other.
  SceneObject* group = Roots("WeldObject")[0];
  EXPECT_EQ(group->name, "Box");
  ASSERT_EQ(group->transform()->child_count(), 3u);
  SceneObject* plank = group->transform()->GetChild(0)->scene_object();
  SceneObject* thruster2 = group->transform()->GetChild(1)->scene_object();
  SceneObject* ball2 = group->transform()->GetChild(2)->scene_object();
  EXPECT_EQ(plank->name, "Plank");
  // The plank was 2.75 high and the box 2, which leaves 0.75. A turn about the vertical axis does
  // not change that offset.
  EXPECT_NEAR(glm::distance(plank->transform()->local_position(), {0, 0.75f, 0}), 0.f, 1e-5f);
  // The thruster stood 0.5 from the box along the world's x axis. Undoing the box's 30 degrees
  // gives a local offset of about 0.433 along x and 0.25 in size along z.
  EXPECT_NEAR(glm::distance(thruster2->transform()->local_position(), glm::inverse(Euler({0, 30, 0})) * glm::vec3(0.5f, 0, 0)), 0.f, 1e-5f);
  auto* t2 = thruster2->Get<game::Thruster>();
  EXPECT_EQ(t2->push_button, 1);
  EXPECT_EQ(t2->pull_button, 2);
  EXPECT_EQ(t2->force, 800.f);
  auto* h2 = ball2->Get<game::HoverBall>();
  EXPECT_EQ(h2->up_button, 3);
  EXPECT_EQ(h2->down_button, 4);
  EXPECT_EQ(h2->speed, 2.5f);
  EXPECT_EQ(h2->height, 5.5f);
  auto* d2 = Roots("NotWeldObject")[0]->Get<game::Dynamite>();
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d2->butNum, 7);
  EXPECT_EQ(d2->time, 3.5f);
  // Compared exactly, which works because no physics step has run since the load.
  EXPECT_EQ(BodyOf(group)->velocity(), glm::vec3(0.5f, -1.25f, 2));

  Frames(2);  // the gadgets set themselves up; the welded parts' bodies are gone
  EXPECT_EQ(BodyOf(plank), nullptr);
  EXPECT_EQ(BodyOf(thruster2), nullptr);
  EXPECT_EQ(t2->rig.Get(), BodyOf(group)) << "the thruster acts on its group's body";
  ASSERT_NE(BodyOf(ball2), nullptr) << "a hover ball keeps its own body";
  EXPECT_EQ(h2->parent_rig.Get(), BodyOf(group));
  EXPECT_EQ(ball2->Get<FixedJoint>()->connectedBody.Get(), BodyOf(group));
  EXPECT_EQ(h2->height, 5.5f) << "a loaded ball keeps its saved target";

  SceneObject* crate = Roots("WeldObject")[1];
  EXPECT_TRUE(BodyOf(crate)->isKinematic());
  // The angles have been through a rotation and back, hence a tolerance here while the crate's
  // position below is compared exactly.
  EXPECT_NEAR(glm::distance(crate->transform()->euler_angles(), {10, 45, 0}), 0.f, 1e-3f);
  SceneObject* beach = Roots("NotWeldObject")[1];
  SceneObject* falling = Roots("WeldObject")[2];
  EXPECT_FALSE(BodyOf(beach)->useGravity());
  EXPECT_TRUE(BodyOf(falling)->useGravity());
  // Long enough to tell falling from floating: at 9.81 m/s² a body drops the half metre from 3 to
  // 2.5 in about 0.32 seconds.
  Frames(30);
  EXPECT_NEAR(beach->transform()->position().y, 3.f, 1e-3f) << "no gravity: it stays";
  EXPECT_LT(falling->transform()->position().y, 2.5f) << "gravity: it falls";
  EXPECT_EQ(crate->transform()->position(), glm::vec3(0, 0.5f, -6)) << "frozen";

  SceneObject* doll = Roots("Ragdoll")[0];
  Rigidbody* head2 = RagdollOf(doll)->body_parts[2].Get();
  EXPECT_TRUE(head2->isKinematic());
  EXPECT_EQ(head2->transform()->parent(), nullptr) << "a frozen limb leaves the ragdoll's hierarchy";
  EXPECT_NEAR(glm::distance(head2->transform()->position(), {12, 3, 1}), 0.f, 1e-4f);
  EXPECT_FALSE(RagdollOf(doll)->body_parts[0]->isKinematic());
}

// Four states of the key in turn: absent, empty, naming a file, naming a file that is gone. The
// first two open the map without a load, so they must not log a missing file.
TEST_F(SaveLoadTest, TheLevelKeyChoosesWhatOpens) {
  WriteMapSave("fort.xml", "  <Box Px=\"1\" Py=\"0.5\" Pz=\"0\" />\n");
  FreshMap("Sunvale");  // no key at all
  EXPECT_EQ(Props(), 0u);
  Preferences::SetString("Level", "");
  FreshMap("Sunvale");
  EXPECT_EQ(Props(), 0u);
  // This has to come before the "gone.xml" step, which logs this very text.
  EXPECT_FALSE(testing_support::LogMentions("Файла нет"));
  Preferences::SetString("Level", "fort.xml");
  FreshMap("Sunvale");
  EXPECT_EQ(Props(), 1u);
  EXPECT_EQ(Preferences::GetString("Level"), "fort.xml") << "the key is left for the menu to overwrite";

  Preferences::SetString("Level", "gone.xml");
  FreshMap("Sunvale");
  EXPECT_EQ(Props(), 0u);
  EXPECT_TRUE(testing_support::LogMentions("Файла нет"));
}

TEST_F(SaveLoadTest, NamesOutsideTheSaveFolderAreIgnored) {
  // A save that reads well and holds one box: if a name led to a copy of it, the count of props
  // would be 1 instead of 0.
  const std::string outside = "<Sunvale>\n  <Box Px=\"1\" Py=\"0.5\" Pz=\"0\" />\n</Sunvale>\n";
  std::ofstream(Scratch() / "Assets" / "outside.xml") << outside;
  std::ofstream(Scratch() / "outside.xml") << outside;
  // The names cover steps to the parent, a climb that starts in a subfolder, the folders "." and
  // ".." themselves, an absolute path and a backslash as separator.
  for (const char* name : {"../outside.xml", "../../outside.xml", "sub/../../outside.xml", "..", ".",
                           "/etc/passwd", "..\\outside.xml"}) {
    // Each name is tried by both ways in: through the key while the map opens, and by a direct
    // call to Load.
    Preferences::SetString("Level", name);
    FreshMap("Sunvale");
    EXPECT_EQ(Props(), 0u) << name;
    EXPECT_EQ(save->Load(name), 0) << name;
    EXPECT_TRUE(testing_support::LogMentions("a save is a file inside the save folder")) << name;
  }
}

// A root element without children is a valid save of nothing, whether written as a pair of tags or
// as one closed tag. Load returns the number of root objects restored, here 0.
TEST_F(SaveLoadTest, EmptyTwiceAndAnotherMapsFile) {
  WriteMapSave("empty.xml", "");
  WriteSave("short.xml", "<Sunvale/>");
  EXPECT_EQ(save->Load("empty.xml"), 0);
  EXPECT_EQ(save->Load("short.xml"), 0);
  EXPECT_EQ(Props(), 0u);

  WriteSave("elsewhere.xml", "<Otherland><Box Px=\"1\" Py=\"0.5\" Pz=\"0\" /><Crate Px=\"3\" Py=\"0.7\" Pz=\"0\" /></Otherland>");
  EXPECT_EQ(save->Load("elsewhere.xml"), 2) << "the map named in the file plays no part in loading";
  EXPECT_EQ(save->Load("elsewhere.xml"), 2);
  EXPECT_EQ(Roots("WeldObject").size(), 2u) << "the second load replaces the first one's objects";
}

// Unlike FreshMap, which gives a map without props, the scene loader brings in Sunvale with its
// own. The test changes that set, saves it, and expects each later load to give exactly the saved
// set.
TEST_F(SaveLoadTest, ASaveReplacesTheMapsOwnPropsInsteadOfDoublingThem) {
  // Returns the SaveAndLoad of the newly opened scene. The pointer from before belongs to the
  // scene that was replaced, so callers take the new one each time.
  const auto open = [this](const std::string& level) {
    Preferences::SetString("Level", level);
    SceneLoader::LoadScene("Sunvale");
    Frames(1);
    return World::FindFirst<SaveAndLoad>();
  };
  // Copies of name and position rather than object pointers, because the objects are replaced at
  // each load while the record is still needed.
  struct Placed {
    std::string name;
    glm::vec3 position;
  };
  const auto savable = [] {
    std::vector<Placed> out;
    for (Transform* t : SaveAndLoad::CollectObjects())
      out.push_back({t->scene_object()->name, t->position()});
    return out;
  };
  const auto expect_as_saved = [&](const std::vector<Placed>& saved, const char* when) {
    const std::vector<Placed> now = savable();
    // Guards the indexing below as well as catching doubled or lost props. A failure leaves this
    // lambda, not the whole test.
    ASSERT_EQ(now.size(), saved.size()) << when;
    // Objects are paired by index, so the collection order must survive a load too.
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].name, saved[i].name) << when << ", object " << i;
      EXPECT_LT(glm::distance(now[i].position, saved[i].position), 0.05f) << when << ": " << now[i].name;
    }
  };

  SaveAndLoad* map = open("");
  // The positions are recorded at rest; props still falling when saved would end up further than
  // the 0.05 allowed.
  Frames(60);  // the map's props settle
  ASSERT_GE(savable().size(), 20u) << "Sunvale has props of its own";
  // The save differs from the map: its dynamite gone, a barrel added.
  SceneObject* own_dynamite = nullptr;
  for (SceneObject* o : Roots("NotWeldObject"))
    if (o->name == "Dynamite") own_dynamite = o;
  ASSERT_NE(own_dynamite, nullptr);
  // The two changes test opposite mistakes: the dynamite would return if the map's own props were
  // kept, and the barrel would be missing if the file's were not added.
  World::Destroy(own_dynamite);
  Spawn("Barrel", {4, 0.6f, 30});
  Frames(30);
  ASSERT_TRUE(map->Save("Round").ok());
  // Taken straight after the save with no frame between, so the record and the file describe the
  // same moment.
  const std::vector<Placed> saved = savable();

  // The second cycle opens the file written at the end of the first, while the comparison stays
  // with the first record. Doubling or drift would therefore add up and show.
  for (int cycle = 1; cycle <= 2; ++cycle) {
    map = open("Round.xml");
    Frames(10);  // the first steps: a map prop and its saved copy would push each other apart
    expect_as_saved(saved, "after a save-load cycle");
    for (SceneObject* o : Roots("NotWeldObject"))
      EXPECT_NE(o->name, "Dynamite") << "the map's own dynamite is gone";
    ASSERT_TRUE(map->Save("Round").ok());
  }

  // Loads into a map already filled from the same file, without reopening the scene; the count is
  // that of the file, not twice as many.
  EXPECT_EQ(map->Load("Round.xml"), static_cast<int>(saved.size()));
  Frames(10);
  expect_as_saved(saved, "loaded again into the loaded map");
  // A file that is missing or does not read takes nothing away.
  WriteSave("broken.xml", "<Sunvale><Box Px=\"1\">");
  // The box and the root are never closed, so the file fails as XML. The existing props may be
  // removed only once a file has been read, or a failed load would leave an empty map.
  EXPECT_EQ(map->Load("broken.xml"), 0);
  EXPECT_EQ(map->Load("gone.xml"), 0);
  Frames(1);
  expect_as_saved(saved, "after loading a damaged and a missing file");
}

TEST_F(SaveLoadTest, MissingFlagsMeanAMovingBodyWithoutGravity) {
  // Flags are read without regard to case or surrounding spaces, so " true " and "TRUE" both count
  // as true, and an absent flag is false.
  WriteMapSave("bare.xml", "  <Box Px=\"1\" Py=\"2\" Pz=\"3\" />\n  <Crate Px=\"0\" Py=\"1\" Pz=\"0\" Gravity=\" true \" Kinematic=\"TRUE\" Mass=\"999\" />\n");
  ASSERT_EQ(save->Load("bare.xml"), 2);
  Rigidbody* box = BodyOf(Roots("WeldObject")[0]);
  Rigidbody* crate = BodyOf(Roots("WeldObject")[1]);
  EXPECT_FALSE(box->useGravity());
  EXPECT_FALSE(box->isKinematic());
  EXPECT_EQ(box->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(crate->useGravity());
  EXPECT_TRUE(crate->isKinematic());
  EXPECT_EQ(crate->mass(), 25.f) << "the template's mass, not the file's";
}

TEST_F(SaveLoadTest, UnknownNamesAndOtherNodesAreSkipped) {
  // The same content is loaded twice, first with an element name XML does not allow and then
  // without it. An unknown but well-formed name costs one element; a malformed one costs the whole
  // file, the good box included.
  WriteMapSave("mixed.xml",
               "  <!-- a comment -->\n  <?note a processing instruction?>\n  some text\n"
               "  <NoSuchThing Px=\"1\"><Box /></NoSuchThing>\n"
               "  <Box Px=\"1\" Py=\"0.5\" Pz=\"0\">\n"
               "    <!-- inside -->\n    <NoSuchPart Px=\"1\" />\n    <Plank Px=\"0\" Py=\"0.5\" Pz=\"0\" />\n"
               "  </Box>\n"
               "  <../Box Px=\"2\" />\n");
  // The last element's name is not XML: the whole file does not read.
  EXPECT_EQ(save->Load("mixed.xml"), 0);
  EXPECT_EQ(Props(), 0u);
  WriteMapSave("mixed.xml",
               "  <!-- a comment -->\n  <?note a processing instruction?>\n  some text\n"
               "  <NoSuchThing Px=\"1\"><Box /></NoSuchThing>\n"
               "  <Box Px=\"1\" Py=\"0.5\" Pz=\"0\">\n"
               "    <!-- inside -->\n    <NoSuchPart Px=\"1\" />\n    <Plank Px=\"0\" Py=\"0.5\" Pz=\"0\" />\n"
               "  </Box>\n");
  // One, because a skipped element takes its children with it: the box inside NoSuchThing is not
  // restored on its own. The plank is a part and does not add to the count.
  EXPECT_EQ(save->Load("mixed.xml"), 1);
  ASSERT_EQ(Roots("WeldObject").size(), 1u);
  SceneObject* box = Roots("WeldObject")[0];
  ASSERT_EQ(box->transform()->child_count(), 1u);
  EXPECT_EQ(box->transform()->GetChild(0)->scene_object()->name, "Plank");
}

TEST_F(SaveLoadTest, ADamagedFileOpensAnEmptyMap) {
  // An element never closed, plain text, an empty file, a closing tag of another name, and bytes
  // that are not markup.
  for (const char* text : {"<Sunvale><Box Px=\"1\">", "not xml at all", "",
                           "<Sunvale></Other>", "\xff\xfe<"}) {
    WriteSave("broken.xml", text);
    EXPECT_EQ(save->Load("broken.xml"), 0) << text;
    EXPECT_TRUE(testing_support::LogMentions("the save " + testing_support::SaveFolderText() + "broken.xml cannot be read")) << text;
    // Cleared after each text, so that every case must log its own line and cannot pass on the
    // line of the one before.
    Log::ClearRecent();
  }
  EXPECT_EQ(Props(), 0u);
}

// Position here means the place in the list, not in the world: the first element sets
// body_parts[0], the second body_parts[1]. The elements are all called Limb, so a name could not
// match them to the pelvis or any other part.
TEST_F(SaveLoadTest, LimbsAreMatchedByPositionAndFrozenOnesDetached) {
  WriteMapSave("doll.xml",
               "  <Ragdoll>\n"
               "    <Limb Px=\"0\" Py=\"1\" Pz=\"5\" />\n"
               "    <Limb Px=\"0\" Py=\"1.3\" Pz=\"5\" Rx=\"90\" Kinematic=\"True\" />\n"
               "    <!-- only two limb elements -->\n"
               "  </Ragdoll>\n");
  // The ragdoll counts as one object however many limbs the file lists.
  ASSERT_EQ(save->Load("doll.xml"), 1);
  SceneObject* doll = Roots("Ragdoll")[0];
  EXPECT_EQ(doll->name, "Ragdoll");
  const auto& limbs = RagdollOf(doll)->body_parts;
  ASSERT_EQ(limbs.size(), 11u);
  EXPECT_EQ(limbs[0]->scene_object()->name, "Pelvis") << "limbs keep their own names";
  EXPECT_EQ(limbs[0]->transform()->position(), glm::vec3(0, 1, 5));
  EXPECT_FALSE(limbs[0]->isKinematic());
  EXPECT_EQ(limbs[0]->transform()->parent(), doll->transform());
  EXPECT_TRUE(limbs[1]->isKinematic());
  EXPECT_EQ(limbs[1]->transform()->parent(), nullptr);
  EXPECT_NEAR(glm::distance(limbs[1]->transform()->euler_angles(), {90, 0, 0}), 0.f, 1e-3f);
  for (size_t i = 2; i < limbs.size(); ++i) EXPECT_FALSE(limbs[i]->isKinematic()) << "limbs without an element move";
  Frames(20);
  EXPECT_EQ(limbs[1]->transform()->position(), glm::vec3(0, 1.3f, 5)) << "the frozen limb stays where it was put";
}

// A prop carried with the gravity gun in its building mode hangs under the carry point; a save made
// while holding it keeps it, as a free prop where it hangs, at rest, as if dropped then.
TEST_F(SaveLoadTest, APropCarriedByTheGravityGunIsSavedWhereItHangsAtRest) {
  auto* player = Make("Player")->Add<game::PlayerControllerRigidbody>();
  game_manager->playerController = player;
  auto* gun = Make("Gun")->Add<game::GraviPushka>();
  gun->mode = game::GraviPushka::Mode::Bulding;
  gun->player_controller = player;
  SceneObject* crate = Spawn("Crate", {0, 0, 6});
  // Gravity is switched off here, yet the save is expected to say "True": a carried prop is
  // written as it would be after being dropped, not with the flags it has in the hand.
  BodyOf(crate)->SetUseGravity(false);
  Frames(1);
  gun->GetObject();
  ASSERT_FALSE(gun->nullObject()) << "the gun holds the crate";
  ASSERT_NE(crate->transform()->parent(), nullptr) << "it hangs under the carry point";
  gun->DistancePlus(-2.f);
  Frames(30);  // carried towards the gun
  const glm::vec3 held = crate->transform()->position();
  // Makes sure the crate has left its starting depth of 6, so finding it at the held position
  // later cannot be mistaken for finding it where it was spawned.
  ASSERT_LT(held.z, 5.f);
  // A ragdoll's limb carried the same way is saved as a moving limb, not a frozen one.
  SceneObject* doll = Spawn("Ragdoll", {6, 0, 0});
  Rigidbody* limb = RagdollOf(doll)->body_parts[1].Get();
  // A kinematic limb is also what a frozen one looks like. What differs is the parent: a frozen
  // limb has none, this one hangs under the gun's carry point and must be saved as moving.
  limb->SetIsKinematic(true);
  limb->transform()->SetParent(gun->PointTransform.Get(), true);

  ASSERT_TRUE(save->Save("carried").ok());
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_file((Folder() / "carried.xml").c_str()));
  pugi::xml_node element;
  // Picks the crate by its depth, within a thousandth because the number has been through text. If
  // none matches, the element stays empty and the assertion below stops the test.
  for (pugi::xml_node n : saved.document_element().children("Crate"))
    if (std::abs(n.attribute("Pz").as_float() - held.z) < 1e-3f) element = n;
  ASSERT_TRUE(element) << "the carried crate is written as a free object";
  EXPECT_STREQ(element.attribute("Kinematic").value(), "False");
  EXPECT_STREQ(element.attribute("Gravity").value(), "True");
  for (const char* v : {"Vx", "Vy", "Vz"}) EXPECT_STREQ(element.attribute(v).value(), "0") << v;
  // The limb's element is named after its object. pugixml gives an empty text for a missing
  // element or attribute, so an absent limb fails the comparison instead of crashing.
  EXPECT_STREQ(saved.document_element().child("Ragdoll").child(limb->scene_object()->name.c_str()).attribute("Kinematic").value(),
               "False");
  EXPECT_FALSE(gun->nullObject()) << "saving changes nothing in the scene";
  EXPECT_EQ(crate->transform()->parent(), gun->PointTransform.Get());

  FreshMap("Sunvale");
  ASSERT_GE(save->Load("carried.xml"), 1);
  bool back = false;
  for (SceneObject* o : Roots("WeldObject"))
    if (o->name == "Crate" && glm::distance(o->transform()->position(), held) < 1e-3f) {
      back = true;
      EXPECT_FALSE(BodyOf(o)->isKinematic());
      EXPECT_TRUE(BodyOf(o)->useGravity());
    }
  EXPECT_TRUE(back) << "the crate is back where it was held";
}

TEST_F(SaveLoadTest, ObjectsThatCannotBeRestoredAreSkippedAndTheRestLoads) {
  std::string limbs;
  // Twelve elements for the eleven limbs, one too many.
  for (int i = 0; i < 12; ++i) limbs += "    <Limb Py=\"1\" />\n";
  WriteMapSave("partly.xml",
               "  <Box Px=\"1\" Py=\"0.5\" Pz=\"0\" />\n"
               "  <DemoCrate Px=\"2\" />\n"  // a template without a body
               "  <Ragdoll>\n" + limbs + "  </Ragdoll>\n"  // more limbs than a ragdoll has
               "  <Crate Px=\"3\" Py=\"0.7\" Pz=\"0\" />\n");
  // The box and the crate. The crate stands last in the file, after both objects that fail, which
  // shows that loading goes on past them.
  EXPECT_EQ(save->Load("partly.xml"), 2);
  EXPECT_TRUE(testing_support::LogMentions("\"DemoCrate\""));
  EXPECT_TRUE(testing_support::LogMentions("more limbs than the ragdoll's 11"));
  const auto roots = Roots("WeldObject");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name, "Box");
  EXPECT_EQ(roots[1]->name, "Crate");
  EXPECT_TRUE(Roots("Ragdoll").empty()) << "nothing is left of a skipped ragdoll";
  // The limbs are looked for after a frame, so that pieces of the skipped ragdoll whose removal
  // waits for the frame are gone as well.
  Frames(1);
  EXPECT_TRUE(SceneObject::FindAllTagged("RagdollPart").empty());
}

TEST_F(SaveLoadTest, ValuesThatDoNotReadAreZero) {
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(
      "<E a=\" 1.5 \" b=\"+2\" c=\"1,234.5\" d=\"1e3\" e=\"abc\" f=\"\" g=\"NaN\" h=\"Infinity\" i=\"-inf\" j=\"1e39\""
      " k=\"1e-50\" l=\" -7 \" m=\"1.5\" n=\"99999999999\" o=\"true\" p=\" FALSE \" q=\"yes\" r=\"1\"/>"));
  const pugi::xml_node e = document.first_child();
  struct FloatCase {
    const char* name;
    float value;
  };
  // A comma groups thousands, so "1,234.5" is 1234.5. Zero stands for whatever a float cannot
  // hold: 1e39 is above its largest value of about 3.4e38, and 1e-50 is below its smallest.
  for (const FloatCase& c : {FloatCase{"a", 1.5f}, {"b", 2}, {"c", 1234.5f}, {"d", 1000}, {"e", 0}, {"f", 0}, {"g", 0},
                             {"h", 0}, {"i", 0}, {"j", 0}, {"k", 0}, {"missing", 0}})
    EXPECT_EQ(SaveAndLoad::GetFloat(e, c.name), c.value) << c.name;
  EXPECT_EQ(SaveAndLoad::GetInt(e, "l"), -7);
  // A fraction is not cut down to 1 but counts as unreadable. The next value, 99999999999, is
  // beyond the 2147483647 a 32-bit int can hold.
  EXPECT_EQ(SaveAndLoad::GetInt(e, "m"), 0);
  EXPECT_EQ(SaveAndLoad::GetInt(e, "n"), 0);
  EXPECT_EQ(SaveAndLoad::GetInt(e, "missing"), 0);
  EXPECT_TRUE(SaveAndLoad::GetBool(e, "o"));
  EXPECT_FALSE(SaveAndLoad::GetBool(e, "p"));
  EXPECT_FALSE(SaveAndLoad::GetBool(e, "q"));
  // Of the texts tried, just the word "true" gives true; "yes" and "1" do not.
  EXPECT_FALSE(SaveAndLoad::GetBool(e, "r"));
  EXPECT_EQ(SaveAndLoad::GetFloat(pugi::xml_node(), "a"), 0.f) << "a node without attributes";

  // In a file: no NaN reaches the physics; the object is still restored.
  WriteMapSave("nan.xml", "  <Box Px=\"NaN\" Py=\"Infinity\" Pz=\"1e39\" Rx=\"nan\" Vx=\"-Infinity\" Vy=\"NaN\" />\n");
  ASSERT_EQ(save->Load("nan.xml"), 1);
  Frames(3);
  SceneObject* box = Roots("WeldObject")[0];
  // Exactly zero even after three frames, since the file gives no Gravity flag and the box
  // therefore does not fall.
  EXPECT_EQ(box->transform()->position(), glm::vec3(0));
  EXPECT_EQ(BodyOf(box)->velocity(), glm::vec3(0));
}

// Numbers that read but lie far beyond the map (its border is 550 m out) are clamped to the sane
// range: a group at 3E+38 with a part 1E+38 further gave an infinite world position.
TEST_F(SaveLoadTest, HugeValuesAreClampedSoNoPlacementOverflows) {
  // 3E+38 still fits a float, so it is not turned into zero the way 1e39 is. Added to the part's
  // 1E+38 it would pass the limit of about 3.4E+38 and become infinite, which is why each value is
  // clamped before the placements are combined.
  WriteMapSave("huge.xml",
               "  <Box Px=\"3E+38\" Py=\"1\" Pz=\"-3E+38\" Rx=\"1E+38\" Vx=\"3E+38\" Vy=\"0\" Vz=\"0\" Gravity=\"False\""
               " Kinematic=\"True\">\n"
               "    <Plank Px=\"1E+38\" Py=\"0\" Pz=\"-1E+38\" Ry=\"-3E+38\" />\n"
               "    <HoverBall Px=\"0\" Py=\"1\" Pz=\"0\" Speed=\"3E+38\" Height=\"3E+38\" />\n"
               "  </Box>\n");
  ASSERT_EQ(save->Load("huge.xml"), 1);
  Frames(3);
  SceneObject* box = Roots("WeldObject")[0];
  const glm::vec3 p = box->transform()->position();
  EXPECT_TRUE(std::abs(p.x) <= 2000 && std::abs(p.z) <= 2000) << p.x << " " << p.z;
  // Follows the first child at each level, so it visits the box and the plank. The hover ball is
  // the second child and is checked by itself below.
  for (Transform* t = box->transform(); t; t = t->child_count() ? t->GetChild(0) : nullptr) {
    const glm::vec3 w = t->position();
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z)) << t->scene_object()->name;
    EXPECT_TRUE(std::isfinite(t->euler_angles().y)) << t->scene_object()->name;
  }
  auto* ball = SceneObject::FindTagged("HoverBall")->Get<game::HoverBall>();
  EXPECT_LE(ball->speed, 1000.f);
  EXPECT_TRUE(std::isfinite(ball->height));
  // Saved again, every number reads back.
  ASSERT_TRUE(save->Save("again").ok());
  const std::string text = ReadText(Folder() / "again.xml");
  // Besides infinities and NaN, "E+38" would reveal a value from the file that had been written
  // back without clamping.
  for (const char* bad : {"inf", "Inf", "nan", "NaN", "E+38"}) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
}

// A save beyond the limits is refused whole before anything is built, and the map keeps its own
// props.
TEST_F(SaveLoadTest, ASaveBeyondTheLimitsIsRefusedAndTheMapKeepsItsProps) {
  Spawn("Crate", {0, 0.5f, 4});
  std::string body;
  // The loop runs up to and including the limit, which gives one object too many; the group below
  // goes one part over its own limit in the same way.
  for (size_t i = 0; i <= game::SaveDocument::kMaxObjects; ++i) body += "<Box/>";
  WriteMapSave("many.xml", body);
  std::string group = "<Box>";
  for (size_t i = 0; i <= game::SaveDocument::kMaxPartsPerGroup; ++i) group += "<Plank/>";
  WriteMapSave("group.xml", group + "</Box>");
  for (const char* file : {"many.xml", "group.xml"}) {
    EXPECT_EQ(save->Load(file), 0) << file;
    EXPECT_GT(testing_support::LogMentions("is beyond the limits"), 0) << file;
    Log::ClearRecent();
  }
  Frames(1);
  // The one crate spawned at the start. A load that cleared the map before checking the limits
  // would leave 0 here, and one that built part of the file would leave more.
  EXPECT_EQ(Props(), 1u);
}

}  // namespace
