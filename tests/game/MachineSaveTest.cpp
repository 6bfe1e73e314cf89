// Machines in save files: axles, ropes, balloons and paint written and read back, ties to other
// objects and parts by their element's place, and the loader's rules for damaged tie elements (a
// tie whose other end is not in the file is skipped with a log line; the rest still loads).
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/Model.h"
#include "game/gadgets/Axle.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Paint.h"
#include "game/gadgets/Rope.h"
#include "tests/game/PersistenceFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;
using namespace game;

namespace {

class MachineSaveTest : public testing_support::PersistenceFixture {
 protected:
  // Collects every live component of type T in the world. Those marked for destruction are left
  // out, because they can still be found although they are on their way out.
  template <class T>
  static std::vector<T*> All() {
    std::vector<T*> out;
    World::ForEachLiveObject([&](SceneObject& o) {
      for (T* c : o.GetAll<T>())
        if (!c->marked_for_destroy()) out.push_back(c);
    });
    return out;
  }
};

TEST_F(MachineSaveTest, AxlesRopesBalloonsAndPaintComeBackWithTheirEnds) {
  SceneObject* deck = Spawn("Plank", {0, 1, 0});
  SceneObject* box = Spawn("Box", {0, 1, 3});
  // Welding makes the box a part of the plank, so the file holds four top-level objects for five
  // spawned ones. That is why Load returns 4 below.
  Weld(box, deck);
  SceneObject* wheel = Spawn("Wheel", {2, 1, 0});
  SceneObject* crate = Spawn("Crate", {-4, 1, 0});
  SceneObject* balloon = Spawn("Balloon", {-4, 4, 0});
  Frames(1);
  Axle* axle = wheel->Add<Axle>();
  // Tying to a part and not to the plank itself exercises both numbers of a tie: To=0 is the
  // plank's place in the file and ToPart=0 is its first part.
  axle->other = box->transform();  // a part of the deck's group
  axle->pivot = {0.1f, 0, 0};
  axle->axis = {-1, 0, 0};
  axle->forward_button = 6;
  axle->back_button = 7;
  axle->speed = 300;
  axle->torque = 90;
  Rope* to_world = crate->Add<Rope>();
  to_world->to_world = true;
  // With to_world set this is a point in the world. The balloon's rope below is tied to the crate,
  // and its ends are small offsets on the two objects.
  to_world->other_end = {-4, 9, 0};
  to_world->length = 5;
  Rope* lift = balloon->Add<Rope>();
  lift->other = crate->transform();
  lift->other_end = {0, 0.5f, 0};
  lift->own_end = {0, -0.5f, 0};
  lift->length = 2.5f;
  lift->thickness = 0.02f;
  balloon->Get<Balloon>()->lift = 80;
  Paint::Apply(*crate, Paint::Palette(4));
  Paint::Apply(*box, Paint::Palette(1));
  Frames(2);
  ASSERT_TRUE(save->Save("machines").ok());
  const std::string saved = ReadText(Folder() / "machines.xml");
  EXPECT_NE(saved.find("<Axle To=\"0\" ToPart=\"0\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("PaintR="), std::string::npos);

  FreshMap("Sunvale");
  ASSERT_EQ(save->Load("machines.xml"), 4);
  Frames(2);
  ASSERT_EQ(All<Axle>().size(), 1u);
  const Axle* back = All<Axle>()[0];
  EXPECT_EQ(back->scene_object()->name, "Wheel");
  // Stops here if the tie was not restored, since the next lines dereference it.
  ASSERT_TRUE(back->other);
  EXPECT_EQ(back->other->scene_object()->name, "Box");
  EXPECT_EQ(back->other->parent()->scene_object()->name, "Plank");
  EXPECT_EQ(back->axis, glm::vec3(-1, 0, 0));
  EXPECT_EQ(back->pivot, glm::vec3(0.1f, 0, 0));
  EXPECT_EQ(back->forward_button, 6);
  EXPECT_EQ(back->back_button, 7);
  EXPECT_EQ(back->speed, 300.f);
  EXPECT_EQ(back->torque, 90.f);
  ASSERT_EQ(All<Rope>().size(), 2u);
  // The ropes are told apart by to_world, so the order in which objects are visited does not
  // matter.
  for (const Rope* r : All<Rope>()) {
    if (r->to_world) {
      EXPECT_EQ(r->scene_object()->name, "Crate");
      EXPECT_EQ(r->other_end, glm::vec3(-4, 9, 0));
      EXPECT_EQ(r->length, 5.f);
    } else {
      EXPECT_EQ(r->scene_object()->name, "Balloon");
      EXPECT_EQ(r->other->scene_object()->name, "Crate");
      EXPECT_EQ(r->length, 2.5f);
      EXPECT_FLOAT_EQ(r->thickness, 0.02f);
    }
  }
  ASSERT_EQ(All<Balloon>().size(), 1u);
  EXPECT_EQ(All<Balloon>()[0]->lift, 80.f);
  ASSERT_EQ(All<Paint>().size(), 2u);
  for (const Paint* p : All<Paint>())
    EXPECT_EQ(p->color, p->scene_object()->name == "Crate" ? Paint::Palette(4) : Paint::Palette(1));
  ASSERT_TRUE(save->Save("again").ok());
  // Bodies have moved on meanwhile; the ties and the paint are written the same way again.
  const std::string again = ReadText(Folder() / "again.xml");
  // Only the tie lines and the box's line are compared, each word for word. The free bodies' own
  // lines hold positions that have changed; the box is written as a part of the plank and carries
  // its paint.
  std::istringstream lines(saved);
  for (std::string line; std::getline(lines, line);)
    if (line.find("<Axle") != std::string::npos || line.find("<Rope") != std::string::npos ||
        line.find("<Box") != std::string::npos)
      EXPECT_NE(again.find(line), std::string::npos) << line;
}

TEST_F(MachineSaveTest, TiesWhoseOtherEndIsMissingAreSkippedAndTheRestLoads) {
  // The plank is 0, the wheel 1 and the crate 2. Five ties fail: To=7 is past the end, ToPart=3
  // names a part the plank lacks, one has no To, -2 is negative, and the rope's To=1 is the wheel
  // it sits on. The first and last axles point at the plank and load.
  WriteSave("damaged.xml",
            "<Sunvale>\n"
            "  <Plank Px=\"0\" Py=\"1\" Pz=\"0\" />\n"
            "  <Wheel Px=\"2\" Py=\"1\" Pz=\"0\">\n"
            "    <Axle To=\"0\" Px=\"0\" Py=\"0\" Pz=\"0\" Ax=\"1\" Ay=\"0\" Az=\"0\" Speed=\"1e30\" />\n"
            "    <Axle To=\"7\" />\n"
            "    <Axle To=\"0\" ToPart=\"3\" />\n"
            "    <Axle />\n"
            "    <Rope To=\"-2\" Length=\"3\" />\n"
            "    <Rope To=\"1\" Length=\"3\" />\n"
            "    <Axle To=\"0\" Ax=\"0\" Ay=\"0\" Az=\"0\" />\n"
            "  </Wheel>\n"
            "  <Crate Px=\"-4\" Py=\"1\" Pz=\"0\" PaintR=\"7\" PaintG=\"-1\" PaintB=\"nan\" />\n"
            "</Sunvale>\n");
  // A bad tie costs only itself: the wheel that carries all five still counts among the three
  // loaded objects.
  EXPECT_EQ(save->Load("damaged.xml"), 3);
  Frames(1);
  ASSERT_EQ(All<Axle>().size(), 2u) << "the two whose other end is the plank";
  // The file's 1e30 comes back as 1000.
  EXPECT_EQ(All<Axle>()[0]->speed, 1000.f) << "a speed beyond the sane range is clamped";
  EXPECT_EQ(All<Axle>()[1]->axis, glm::vec3(1, 0, 0)) << "no axis: the wheel's own x";
  EXPECT_TRUE(All<Rope>().empty());
  EXPECT_EQ(testing_support::LogMentions("whose other end is not in the file", "warning"), 5);
  ASSERT_EQ(All<Paint>().size(), 1u);
  // Red 7 is cut to 1, green -1 is raised to 0, and blue, which is not a number, becomes 0. Alpha
  // is 1 although the file gives none.
  const glm::vec4 c = All<Paint>()[0]->color;
  EXPECT_EQ(c, glm::vec4(1, 0, 0, 1)) << "paint is clamped to colours";
}

}  // namespace
