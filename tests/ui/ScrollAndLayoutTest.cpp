/*
 * Checks the layout components that place and size children, and the scroll area that moves a long
 * column behind a smaller view. Layouts take effect when a frame runs, so a test sets up the tree,
 * runs a frame and then reads the results. The scroll tests share one scene, feed it mouse and
 * wheel input, and judge the movement by the content's offset: 0 at the top, 300 at the bottom
 * end.
 */
#include <gtest/gtest.h>

#include "engine/render/UiBatch.h"
#include "engine/ui/ColumnLayout.h"
#include "engine/ui/FitContent.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutSize.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollArea.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class ScrollAndLayoutTest : public testing_support::UiFixture {
 protected:
  /// Children of `parent`, each with a LayoutSize of the given preferred size.
  std::vector<RectLayout*> Rows(SceneObject* parent, std::vector<glm::vec2> preferred) {
    std::vector<RectLayout*> out;
    for (size_t i = 0; i < preferred.size(); ++i) {
      RectLayout* rt = Element(("Row" + std::to_string(i)).c_str(), {0, 0, 10, 10}, parent);
      auto* e = rt->scene_object()->Add<LayoutSize>();
      e->preferredWidth = preferred[i].x;
      e->preferredHeight = preferred[i].y;
      out.push_back(rt);
    }
    return out;
  }
};

TEST_F(ScrollAndLayoutTest, ChildLayoutsPlaceChildren) {
  struct Case {
    const char* name;
    void (*setup)(SceneObject& group);
    std::vector<glm::vec2> preferred;
    std::vector<UiRect> expected;  // screen rectangles; the group is 300 × 200 at (100, 100)
  } cases[] = {
      {"column, preferred heights, spacing and padding",
       [](SceneObject& g) {
         auto* v = g.Add<ColumnLayout>();
         // 10 at the sides, 5 above and below. Rows stack down from the group's top at 300: 300 -
         // 5 - 30 = 265, then 265 - 4 - 50 = 211; the width is 300 - 20 = 280.
         v->padding = {10, 10, 5, 5};
         v->spacing = 4;
         v->expandHeight = false;
       },
       {{0, 30}, {0, 50}},
       {{110, 265, 280, 30}, {110, 211, 280, 50}}},
      {"row, force expand shares the width",
       [](SceneObject& g) {
         auto* h = g.Add<RowLayout>();
         // Both prefer 50, but the width left after the gap is shared out: (300 - 10) / 2 = 145,
         // so the second starts at 100 + 145 + 10 = 255.
         h->spacing = 10;
       },
       {{50, 0}, {50, 0}},
       {{100, 100, 145, 200}, {255, 100, 145, 200}}},
      {"row centred, no expand",
       [](SceneObject& g) {
         auto* h = g.Add<RowLayout>();
         h->expandWidth = h->expandHeight = false;
         // Together they are 100 wide, so they start at 100 + (300 - 100) / 2 = 200, and each is
         // centred on y 200 by its own height.
         h->childAlignment = Align::Center;
       },
       {{40, 20}, {60, 40}},
       {{200, 190, 40, 20}, {240, 180, 60, 40}}},
      {"grid of 3 columns from the top left",
       [](SceneObject& g) {
         auto* grid = g.Add<GridLayout>();
         // Three cells take 3 * 80 + 2 * 10 = 260 of the 300 and a fourth would need 350, so it
         // wraps. The empty preferred sizes just set the number of children; the cells' size comes
         // from here.
         grid->cellSize = {80, 50};
         grid->spacing = {10, 10};
       },
       {{}, {}, {}, {}},
       {{100, 250, 80, 50}, {190, 250, 80, 50}, {280, 250, 80, 50}, {100, 190, 80, 50}}},
  };
  for (const Case& c : cases) {
    RectLayout* group = Element("Group", {100, 100, 300, 200});
    c.setup(*group->scene_object());
    auto rows = Rows(group->scene_object(), c.preferred);
    Frames(1);
    // The expected rectangles are read by child index, so a case needs one for each preferred
    // size.
    for (size_t i = 0; i < rows.size(); ++i) {
      UiRect r = rows[i]->ScreenRect();
      EXPECT_NEAR(r.x, c.expected[i].x, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(r.y, c.expected[i].y, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(r.width, c.expected[i].width, 1e-3) << c.name << " child " << i;
      EXPECT_NEAR(r.height, c.expected[i].height, 1e-3) << c.name << " child " << i;
    }
    World::Destroy(group->scene_object());
    Frames(1);
  }
}

TEST_F(ScrollAndLayoutTest, FitContentGrowsWithRows) {
  RectLayout* content = Element("Content", {0, 0, 200, 0});
  auto* column = content->scene_object()->Add<ColumnLayout>();
  column->spacing = 5;
  column->expandHeight = false;
  content->scene_object()->Add<FitContent>()->verticalFit = FitMode::PreferredSize;
  Rows(content->scene_object(), {{0, 40}, {0, 40}, {0, 40}});
  Frames(1);
  // 3 * 40 + 2 * 5 = 130; the further row of 20 brings its own gap of 5, hence 155 below.
  EXPECT_NEAR(content->size().y, 130.f, 1e-3);
  Rows(content->scene_object(), {{0, 20}});
  Frames(1);
  EXPECT_NEAR(content->size().y, 155.f, 1e-3);
}

class ScrollTest : public ScrollAndLayoutTest {
 protected:
  void SetUp() override {
    ScrollAndLayoutTest::SetUp();
    // A 200 × 200 view at (100, 100) over a column of 10 rows of 50 units (500 tall).
    Image* view = ImageAt("Scroll", {100, 100, 200, 200});
    scroll = view->scene_object()->Add<ScrollArea>();
    scroll->horizontal = false;
    // Without inertia the content stays where a drag within the limits leaves it, so its offset
    // can be compared exactly.
    scroll->inertia = false;
    content = Element("Content", {0, 0, 0, 500}, view->scene_object());
    // Hung from the view's top edge at full width, so offset.y is 0 with the first row at the top
    // and grows as the list moves up.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->offset = {0, 0};
    content->sizeOffset = {0, 500};
    auto* column = content->scene_object()->Add<ColumnLayout>();
    column->expandHeight = false;
    for (int i = 0; i < 10; ++i) {
      Image* row = ImageAt(("Row" + std::to_string(i)).c_str(), {0, 0, 10, 10}, content->scene_object());
      row->scene_object()->Add<LayoutSize>()->preferredHeight = 50;
      rows.push_back(row);
    }
    scroll->content = content;
    Frames(1);
  }
  ScrollArea* scroll = nullptr;
  RectLayout* content = nullptr;
  std::vector<Image*> rows;
};

TEST_F(ScrollTest, ClipsRowsOutsideTheViewForDrawingAndHits) {
  // Rows 0..3 are in view; row 5 lies below it, at y 100 - 100 = 0 .. 50 on screen.
  EXPECT_EQ(Pointers::TopmostAt({150, 280}), rows[0]->scene_object());
  EXPECT_EQ(Pointers::TopmostAt({150, 30}), nullptr);
  Frames(1);
  int clipped = 0, below_view = 0;
  for (const UiQuad& q : UiBatch::Pending()) {
    // A clip width below zero means no clipping, as on the view's own image, which therefore is
    // not counted.
    if (q.clip.z >= 0.f) {
      ++clipped;
      EXPECT_EQ(q.clip, glm::vec4(100, 100, 200, 200));
    }
    // rect.w is the height, so this compares the quad's top edge with the view's bottom at 100.
    if (q.rect.y + q.rect.w <= 100.f) ++below_view;
  }
  EXPECT_EQ(clipped, 4);  // rows 0..3; the rows below the view are not drawn at all
  EXPECT_EQ(below_view, 0);
}

TEST_F(ScrollTest, DragScrollsAndTheEndsSpringBack) {
  MouseTo({150, 150});
  Input::FeedMouseButton(0, true);
  Frames(1);
  for (int y = 170; y <= 250; y += 20) {
    MouseTo({150.f, float(y)});
    Frames(1);
  }
  Input::FeedMouseButton(0, false);
  Frames(1);
  EXPECT_NEAR(content->offset.y, 100.f, 1e-3);  // dragged up 100: the list moved up
  // The content's top is now at 300 + 100 = 400, so row 2 covers 250 to 300.
  EXPECT_EQ(Pointers::TopmostAt({150, 280}), rows[2]->scene_object());

  // Dragged down past the top: it gives less than the pointer, then springs back to 0.
  MouseTo({150, 150});
  Input::FeedMouseButton(0, true);
  Frames(1);
  MouseTo({150, 50});
  Frames(1);
  // From an offset of 100, a drag of 150 down would give -50 if the content followed fully; the
  // checks below want it between that and 0.
  MouseTo({150, 0});
  Frames(1);
  EXPECT_LT(content->offset.y, 0.f);
  EXPECT_GT(content->offset.y, -50.f);
  Input::FeedMouseButton(0, false);
  Frames(120);
  EXPECT_NEAR(content->offset.y, 0.f, 0.5f);
}

TEST_F(ScrollTest, WheelScrollsWithinTheLimits) {
  MouseTo({150, 150});
  Input::FeedScroll(-2);  // towards the user: further down the list
  Frames(1);
  EXPECT_NEAR(content->offset.y, 2 * scroll->scrollSensitivity, 1e-3);
  Input::FeedScroll(-100);
  Frames(1);
  EXPECT_NEAR(content->offset.y, 300.f, 1e-3);  // 500 - 200: the bottom end
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-4);
  MouseTo({600, 500});  // outside the area: no scrolling
  Input::FeedScroll(5);
  Frames(1);
  EXPECT_NEAR(content->offset.y, 300.f, 1e-3);
}

}  // namespace
