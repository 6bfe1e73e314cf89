// The interface keeps what it found under the canvases between frames; every change of parents,
// canvases, components or children must show in the next hit test and the next drawing.
#include <gtest/gtest.h>

#include "engine/render/UiBatch.h"
#include "engine/scene/World.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class CanvasStructureTest : public testing_support::UiFixture {
 protected:
  /// A second root canvas at `scale` screen pixels per unit.
  SceneObject* Canvas2(float scale, int order = 0) {
    SceneObject* c = Make("Canvas2");
    c->Add<RectLayout>();
    auto* canvas = c->Add<Canvas>();
    canvas->scaleFactor = scale;
    canvas->drawOrder = order;
    return c;
  }
  static size_t DrawnQuads() { return UiBatch::Pending().size(); }
};

TEST_F(CanvasStructureTest, ReparentedElementsAndCanvasesFollowTheirNewRoot) {
  Image* img = ImageAt("Box", {100, 100, 50, 50});
  SceneObject* big = Canvas2(2.f);
  Frames(1);
  EXPECT_EQ(img->rect_layout()->ScreenRect(), (UiRect{100, 100, 50, 50}));
  EXPECT_EQ(Pointers::TopmostAt({120, 120}), img->scene_object());

  img->transform()->SetParent(big->transform(), false);
  EXPECT_EQ(img->rect_layout()->ScreenRect(), (UiRect{200, 200, 100, 100})) << "scaled by the new canvas";
  EXPECT_EQ(Pointers::TopmostAt({120, 120}), nullptr);
  EXPECT_EQ(Pointers::TopmostAt({250, 250}), img->scene_object());

  // A canvas put under another one becomes an element of it: drawn once, at its root's scale.
  big->transform()->SetParent(canvas->transform(), false);
  EXPECT_FALSE(big->Get<Canvas>()->is_root());
  EXPECT_EQ(big->Get<Canvas>()->root_canvas(), canvas->Get<Canvas>());
  EXPECT_EQ(big->Get<Canvas>()->ScaleFactor(), 1.f) << "the root canvas's scale";
  Frames(1);
  EXPECT_EQ(DrawnQuads(), 1u);

  big->transform()->SetParent(nullptr, false);
  EXPECT_TRUE(big->Get<Canvas>()->is_root());
  EXPECT_EQ(img->rect_layout()->ScreenScale(), glm::vec2(2.f));
  Frames(1);
  EXPECT_EQ(DrawnQuads(), 1u);
}

TEST_F(CanvasStructureTest, OnlyEnabledCanvasesOnActiveObjectsDrawAndTakePointers) {
  struct Case {
    const char* name;
    void (*off)(SceneObject& c);
    void (*on)(SceneObject& c);
  } cases[] = {
      {"canvas disabled", [](SceneObject& c) { c.Get<Canvas>()->SetEnabled(false); },
       [](SceneObject& c) { c.Get<Canvas>()->SetEnabled(true); }},
      {"object deactivated", [](SceneObject& c) { c.SetActive(false); },
       [](SceneObject& c) { c.SetActive(true); }},
      {"canvas destroyed", [](SceneObject& c) { World::Destroy(c.Get<Canvas>()); }, nullptr},
  };
  for (const Case& c : cases) {
    SceneObject* overlay = Canvas2(1.f, 5);
    Image* top = ImageAt("Top", {0, 0, 100, 100}, overlay);
    Image* base = ImageAt("Base", {0, 0, 100, 100});
    Frames(1);
    EXPECT_EQ(Pointers::TopmostAt({50, 50}), top->scene_object()) << c.name;
    c.off(*overlay);
    Frames(1);
    EXPECT_EQ(Pointers::TopmostAt({50, 50}), base->scene_object()) << c.name;
    EXPECT_EQ(DrawnQuads(), 1u) << c.name;
    if (c.on) {
      c.on(*overlay);
      Frames(1);
      EXPECT_EQ(Pointers::TopmostAt({50, 50}), top->scene_object()) << c.name;
      EXPECT_EQ(DrawnQuads(), 2u) << c.name;
    }
    World::Destroy(overlay);
    World::Destroy(base->scene_object());
    Frames(1);
  }
}

TEST_F(CanvasStructureTest, ComponentsAndChildrenAddedOrRemovedShowAtOnce) {
  Image* lower = ImageAt("Lower", {0, 0, 200, 200});
  RectLayout* upper = Element("Upper", {0, 0, 200, 200});  // no graphic yet: not hit
  Frames(1);
  EXPECT_EQ(Pointers::TopmostAt({50, 50}), lower->scene_object());

  Image* added = upper->scene_object()->Add<Image>();
  EXPECT_EQ(Pointers::TopmostAt({50, 50}), upper->scene_object()) << "a graphic added to an element";

  // A child made straight under an element, then given a graphic.
  SceneObject* child = scene().CreateObject("Child", upper->transform());
  child->Add<Image>();
  Frames(1);
  EXPECT_EQ(Pointers::TopmostAt({50, 50}), child) << "a new child under an element";
  EXPECT_EQ(DrawnQuads(), 3u);

  World::Destroy(child);
  World::Destroy(added);
  Frames(1);
  EXPECT_EQ(Pointers::TopmostAt({50, 50}), lower->scene_object()) << "destroyed graphics are gone";
  EXPECT_EQ(DrawnQuads(), 1u);

  upper->scene_object()->Add<Image>();
  lower->transform()->SetSiblingIndex(1);  // now drawn after Upper: on top
  Frames(1);
  EXPECT_EQ(Pointers::TopmostAt({50, 50}), lower->scene_object()) << "sibling order is drawing order";
}

}  // namespace
