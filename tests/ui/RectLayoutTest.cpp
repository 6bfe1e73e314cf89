/*
 * Checks the arithmetic that turns anchors, pivot, offset and size into a screen rectangle, with y
 * growing upwards from the bottom left. Elements are put under the fixture's canvas, and their
 * results are compared with fixed rectangles. Later tests add a scaled parent, a canvas that fits
 * its scale to the screen, and a position set through the Transform.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class RectLayoutTest : public testing_support::UiFixture {};

struct RectCase {
  const char* name;
  glm::vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
  UiRect screen;  // expected, in an 800 × 600 screen at scale 1
};

TEST_F(RectLayoutTest, AnchorsPivotAndOffsetsGiveTheScreenRectangle) {
  // The size is the anchored span plus sizeOffset, and the pivot sits at offset from the same
  // fraction of that span. For the top-right corner, x is 800 - 10 - 100 = 690 and y is 600 - 20 -
  // 50 = 530.
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {0, 5, 800, 80}},
      {"left half, pivot moved", {0, 0}, {0.5f, 1}, {0, 0}, {30, 0}, {0, 0}, {30, 0, 400, 600}},
  };
  for (const RectCase& c : cases) {
    auto* rt = Make(c.name, canvas)->Add<RectLayout>();
    rt->anchorMin = c.anchor_min;
    rt->anchorMax = c.anchor_max;
    rt->pivot = c.pivot;
    rt->offset = c.anchored;
    rt->sizeOffset = c.size_delta;
    UiRect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.screen.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.screen.y, 1e-3) << c.name;
    EXPECT_NEAR(r.width, c.screen.width, 1e-3) << c.name;
    EXPECT_NEAR(r.height, c.screen.height, 1e-3) << c.name;
  }
}

TEST_F(RectLayoutTest, OffsetsMoveTheCornersOnly) {
  auto* rt = Make("Panel", canvas)->Add<RectLayout>();
  rt->Stretch();
  rt->SetCornerMin({10, 20});
  rt->SetCornerMax({-30, -40});
  EXPECT_EQ(rt->ScreenRect(), (UiRect{10, 20, 760, 540}));
  EXPECT_EQ(rt->cornerMin(), glm::vec2(10, 20));
  EXPECT_EQ(rt->cornerMax(), glm::vec2(-30, -40));
}

TEST_F(RectLayoutTest, NestedElementsFollowParentsAndLocalScale) {
  RectLayout* panel = Element("Panel", {100, 100, 200, 200});
  panel->transform()->SetLocalScale({2, 2, 1});
  RectLayout* child = Element("Child", {10, 10, 20, 20}, panel->scene_object());
  // The panel's scale of 2 applies to the child's offset and size: 100 + 10 * 2 = 120 and 20 * 2 =
  // 40. Going back, (140 - 120) / 2 = 10.
  EXPECT_EQ(child->ScreenRect(), (UiRect{120, 120, 40, 40}));
  EXPECT_EQ(child->ScreenScale(), glm::vec2(2, 2));
  EXPECT_EQ(child->ScreenToLocal({140, 140}), glm::vec2(10, 10));
}

TEST_F(RectLayoutTest, AScreenFittedCanvasBlendsWidthAndHeightHalfWay) {
  Canvas* fitted = canvas->Get<Canvas>();
  fitted->scaling = CanvasScaling::FitScreen;
  fitted->designSize = {1280, 720};
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{1280, 720, 1.f}, {2560, 1440, 2.f}, {640, 720, 0.70710678f}, {800, 1280, 1.0540925f}};
  // The scale is the square root of the width ratio times the height ratio: 640 x 720 gives
  // sqrt(0.5 * 1) = 0.7071, where a plain average would give 0.75, and 800 x 1280 gives sqrt(0.625
  // * 1.7778) = 1.0541.
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Canvas* cv = canvas->Get<Canvas>();
    EXPECT_NEAR(cv->ScaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h;
    // The canvas covers the screen in canvas units.
    glm::vec2 size = canvas->Get<RectLayout>()->size();
    EXPECT_NEAR(size.x * c.scale, float(c.w), 1e-2);
    EXPECT_NEAR(size.y * c.scale, float(c.h), 1e-2);
  }
}

TEST_F(RectLayoutTest, TransformFollowsLayoutAndMovesFromCodeAreKept) {
  RectLayout* e = Element("Knob", {100, 200, 50, 50});
  e->pivot = glm::vec2(0.5f);
  Frames(1);
  // The Transform's world position is the pivot in screen pixels.
  EXPECT_NEAR(e->transform()->position().x, 100.f, 1e-3);
  EXPECT_NEAR(e->transform()->position().y, 200.f, 1e-3);
  e->transform()->SetPosition({160.f, 230.f, 0.f});
  // The frame takes the new position over into offset instead of putting the old one back; the
  // corner is then 160 - 25 = 135 by 230 - 25 = 205.
  Frames(1);
  EXPECT_NEAR(e->offset.x, 160.f, 1e-3);
  EXPECT_NEAR(e->offset.y, 230.f, 1e-3);
  EXPECT_EQ(e->ScreenRect(), (UiRect{135, 205, 50, 50}));
}

}  // namespace
