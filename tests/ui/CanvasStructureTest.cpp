// The interface keeps what it found under the canvases between frames; every change of parents,
// canvases, components or children must show in the next hit test and the next drawing.
#include <gtest/gtest.h>

#include "engine/render/UiBatch.h"
#include "engine/scene/World.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

// Places elements on the fixture's canvas and on a second root canvas, so a change can be seen
// both in what a point hits and in how many quads are queued.
class CanvasStructureTest : public testing_support::UiFixture {
 protected:
  /// A second root canvas at `scale` screen pixels per unit.
  GameObject* Canvas2(float scale, int order = 0) {
    GameObject* c = Make("Canvas2");
    c->AddComponent<RectTransform>();
    auto* canvas = c->AddComponent<Canvas>();
    canvas->scaleFactor = scale;
    canvas->sortingOrder = order;
    return c;
  }
  // Reads the quads now pending in the batch, so step a frame after a change before calling it;
  // the counts below expect one quad per Image.
  static size_t DrawnQuads() { return UiBatch::Pending().size(); }
};

TEST_F(CanvasStructureTest, ReparentedElementsAndCanvasesFollowTheirNewRoot) {
  Image* img = ImageAt("Box", {100, 100, 50, 50});
  GameObject* big = Canvas2(2.f);
  Frames(1);
  EXPECT_EQ(img->rect_transform()->ScreenRect(), (UiRect{100, 100, 50, 50}));
  EXPECT_EQ(EventSystem::RaycastTopmost({120, 120}), img->game_object());

  // No frame is stepped before the next three checks, so the rectangle and the hit test have to
  // notice the new parent by themselves. The local rectangle is kept and scaled by 2: 100 becomes
  // 200 and 50 becomes 100, so the box spans 200 to 300, which leaves out 120 and takes in 250.
  img->transform()->SetParent(big->transform(), false);
  EXPECT_EQ(img->rect_transform()->ScreenRect(), (UiRect{200, 200, 100, 100})) << "scaled by the new canvas";
  EXPECT_EQ(EventSystem::RaycastTopmost({120, 120}), nullptr);
  EXPECT_EQ(EventSystem::RaycastTopmost({250, 250}), img->game_object());

  // A canvas put under another one becomes an element of it: drawn once, at its root's scale.
  big->transform()->SetParent(canvas->transform(), false);
  EXPECT_FALSE(big->GetComponent<Canvas>()->isRootCanvas());
  EXPECT_EQ(big->GetComponent<Canvas>()->rootCanvas(), canvas->GetComponent<Canvas>());
  // The nested canvas still holds its own scaleFactor of 2, but the root's 1 is what counts.
  EXPECT_EQ(big->GetComponent<Canvas>()->ScaleFactor(), 1.f) << "the root canvas's scale";
  Frames(1);
  // A count of 2 would mean the nested canvas was drawn both as a root and as a child.
  EXPECT_EQ(DrawnQuads(), 1u);

  big->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(big->GetComponent<Canvas>()->isRootCanvas());
  EXPECT_EQ(img->rect_transform()->ScreenScale(), glm::vec2(2.f));
  Frames(1);
  EXPECT_EQ(DrawnQuads(), 1u);
}

TEST_F(CanvasStructureTest, OnlyEnabledCanvasesOnActiveObjectsDrawAndTakePointers) {
  // Captureless lambdas fit these plain function pointers; a null `on` marks a change that cannot
  // be undone.
  struct Case {
    const char* name;
    void (*off)(GameObject& c);
    void (*on)(GameObject& c);
  } cases[] = {
      {"canvas disabled", [](GameObject& c) { c.GetComponent<Canvas>()->SetEnabled(false); },
       [](GameObject& c) { c.GetComponent<Canvas>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject& c) { c.SetActive(false); }, [](GameObject& c) { c.SetActive(true); }},
      {"canvas destroyed", [](GameObject& c) { World::Destroy(c.GetComponent<Canvas>()); }, nullptr},
  };
  for (const Case& c : cases) {
    // Order 5 puts Top above Base, although Base is created later.
    GameObject* overlay = Canvas2(1.f, 5);
    Image* top = ImageAt("Top", {0, 0, 100, 100}, overlay);
    Image* base = ImageAt("Base", {0, 0, 100, 100});
    Frames(1);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), top->game_object()) << c.name;
    c.off(*overlay);
    Frames(1);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), base->game_object()) << c.name;
    EXPECT_EQ(DrawnQuads(), 1u) << c.name;
    if (c.on) {
      c.on(*overlay);
      Frames(1);
      EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), top->game_object()) << c.name;
      EXPECT_EQ(DrawnQuads(), 2u) << c.name;
    }
    // The cases share one scene, because SetUp runs once per test. Leftover images would add to
    // the quad counts and hit results of the next case.
    World::Destroy(overlay);
    World::Destroy(base->game_object());
    Frames(1);
  }
}

TEST_F(CanvasStructureTest, ComponentsAndChildrenAddedOrRemovedShowAtOnce) {
  Image* lower = ImageAt("Lower", {0, 0, 200, 200});
  RectTransform* upper = Element("Upper", {0, 0, 200, 200});  // no graphic yet: not hit
  Frames(1);
  EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), lower->game_object());

  Image* added = upper->game_object()->AddComponent<Image>();
  EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), upper->game_object()) << "a graphic added to an element";

  // A child made straight under an element, then given a graphic.
  GameObject* child = scene().CreateObject("Child", upper->transform());
  // The child is given no RectTransform explicitly, yet it must be hit and drawn like its
  // siblings.
  child->AddComponent<Image>();
  Frames(1);
  EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), child) << "a new child under an element";
  EXPECT_EQ(DrawnQuads(), 3u);

  World::Destroy(child);
  // This removes just the Image component; the Upper object stays and is used again below.
  World::Destroy(added);
  Frames(1);
  EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), lower->game_object()) << "destroyed graphics are gone";
  EXPECT_EQ(DrawnQuads(), 1u);

  // Gives Lower a rival covering the same area again, so the hit shows which sibling comes last.
  upper->game_object()->AddComponent<Image>();
  lower->transform()->SetSiblingIndex(1);  // now drawn after Upper: on top
  Frames(1);
  EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), lower->game_object()) << "sibling order is drawing order";
}

}  // namespace
