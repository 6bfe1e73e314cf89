/*
 * Drives simulated mouse and touch input through the interface and checks which elements get
 * press, release, click, enter, leave and drag events. Probes at known rectangles log what they
 * receive as short texts; a test feeds input, lets a frame dispatch it, then counts or compares
 * the entries. Mouse events carry pointer id -1 and touches the id they were fed with, which is
 * how the tests tell fingers apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/PointerHandlers.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

/// Records every pointer event it gets, like the game's movement stick and look pad.
class PointerProbe final : public Component,
                           public PointerPressHandler,
                           public PointerReleaseHandler,
                           public ClickHandler,
                           public PointerEnterHandler,
                           public PointerLeaveHandler,
                           public DragStartHandler,
                           public DragHandler,
                           public DragEndHandler {
  ENGINE_COMPONENT(PointerProbe)
 public:
  static void Reflect(Reflector<PointerProbe>&) {}
  std::vector<std::string> log;
  glm::vec2 dragged{0.f};
  int drag_pointer = 0;
  void OnPointerPressed(PointerEvent& e) override { log.push_back("down " + std::to_string(e.pointer)); }
  void OnPointerReleased(PointerEvent& e) override { log.push_back("up " + std::to_string(e.pointer)); }
  void OnClicked(PointerEvent& e) override { log.push_back("click " + std::to_string(e.pointer)); }
  void OnPointerEntered(PointerEvent&) override { log.push_back("enter"); }
  void OnPointerLeft(PointerEvent&) override { log.push_back("exit"); }
  void OnDragStarted(PointerEvent&) override { log.push_back("begin"); }
  void OnDragged(PointerEvent& e) override {
    // Moves are summed and leave no log entry, so a test can compare the total with the finger's
    // whole path however many frames it took.
    dragged += e.delta;
    drag_pointer = e.pointer;
  }
  void OnDragEnded(PointerEvent&) override { log.push_back("end"); }
  int Count(const std::string& what) const { return int(std::count(log.begin(), log.end(), what)); }
};
ENGINE_REGISTER_COMPONENT(PointerProbe)

class PointerEventsTest : public testing_support::UiFixture {
 protected:
  PointerProbe* Probe(const char* name, glm::vec4 r, SceneObject* parent = nullptr) {
    // The image is what makes the element hittable; the hit test passes over an element without a
    // graphic.
    Image* img = ImageAt(name, r, parent);
    return img->scene_object()->Add<PointerProbe>();
  }
};

TEST_F(PointerEventsTest, ClickReachesTheTopmostTargetOnly) {
  PointerProbe* below = Probe("Below", {100, 100, 200, 200});
  PointerProbe* above = Probe("Above", {150, 150, 200, 200});  // later sibling: drawn on top
  // (200, 200) lies in both: Below spans 100 to 300 and Above 150 to 350 on each axis.
  Click({200, 200});
  EXPECT_EQ(above->Count("click -1"), 1);
  EXPECT_EQ(below->Count("click -1"), 0);
  EXPECT_EQ(below->Count("down -1"), 0);
  Click({120, 120});  // only the lower one is there
  EXPECT_EQ(below->Count("click -1"), 1);
  EXPECT_EQ(above->Count("click -1"), 1);
}

TEST_F(PointerEventsTest, DrawablesThatTakeNoPointerLetClicksThrough) {
  struct Case {
    const char* name;
    void (*block_off)(SceneObject& cover);
  } cases[] = {
      {"takesPointer off", [](SceneObject& c) { c.Get<Image>()->takesPointer = false; }},
      {"canvas group not blocking", [](SceneObject& c) { c.Add<GroupAlpha>()->takesPointers = false; }},
      {"graphic disabled", [](SceneObject& c) { c.Get<Image>()->SetEnabled(false); }},
      {"cover inactive", [](SceneObject& c) { c.SetActive(false); }},
  };
  for (const Case& c : cases) {
    PointerProbe* below = Probe("Below", {0, 0, 300, 300});
    // Made after Below and covering it, so the cover would take the click at (50, 50) if the
    // case's change had no effect.
    Image* cover = ImageAt("Cover", {0, 0, 400, 400});
    c.block_off(*cover->scene_object());
    Click({50, 50});
    EXPECT_EQ(below->Count("click -1"), 1) << c.name;
    // Both go before the next case, or a leftover cover or probe would still lie at (50, 50).
    World::Destroy(below->scene_object());
    World::Destroy(cover->scene_object());
    Frames(1);
  }
}

TEST_F(PointerEventsTest, ClicksBubbleToTheButtonAndNeedReleaseOverIt) {
  Image* img = ImageAt("Button", {100, 100, 200, 60});
  auto* button = img->scene_object()->Add<Button>();
  // The rectangle is relative to the button, so on screen the label spans 110 to 210 by 110 to
  // 150. It has an image but no click handler, so the click passes up to its parent.
  ImageAt("Label", {10, 10, 100, 40}, img->scene_object());
  int clicks = 0;
  button->onClick.AddListener([&](const ArgValue&) { ++clicks; });
  Click({130, 130});  // on the label, a child of the button
  EXPECT_EQ(clicks, 1);

  MouseTo({150, 130});
  Input::FeedMouseButton(0, true);
  // Press and release fall in separate frames so that the pressed state can be read in between.
  Frames(1);
  EXPECT_TRUE(button->IsPressed());
  MouseTo({600, 500});  // released elsewhere: no click
  Input::FeedMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());

  button->interactable = false;
  Click({150, 130});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, TwoTouchesDragTwoElementsIndependently) {
  PointerProbe* stick = Probe("Stick", {0, 0, 300, 300});
  PointerProbe* pad = Probe("Pad", {400, 0, 400, 600});
  Touch(1, TouchPhase::Began, {100, 100});
  Touch(2, TouchPhase::Began, {600, 300});
  Frames(1);
  EXPECT_EQ(stick->Count("down 1"), 1);
  EXPECT_EQ(pad->Count("down 2"), 1);
  EXPECT_TRUE(Pointers::OverInterface(1));
  EXPECT_TRUE(Pointers::OverInterface(2));

  for (int i = 0; i < 3; ++i) {
    Touch(1, TouchPhase::Moved, {100.f + 10.f * (i + 1), 100.f});
    Touch(2, TouchPhase::Moved, {600.f, 300.f - 20.f * (i + 1)});
    Frames(1);
  }
  // The stick's finger moves beyond its element: the drag stays with the stick.
  Touch(1, TouchPhase::Moved, {350, 100});
  Frames(1);
  // One start for the whole drag, though the stick's finger moved in four frames and the pad's in
  // three.
  EXPECT_EQ(stick->Count("begin"), 1);
  EXPECT_EQ(pad->Count("begin"), 1);
  EXPECT_EQ(stick->drag_pointer, 1);
  EXPECT_EQ(pad->drag_pointer, 2);
  // Each drag got only its own finger's movement.
  EXPECT_EQ(stick->dragged, glm::vec2(250, 0));
  // 240 - 300 = -60, as 350 - 100 = 250 for the stick: the totals cover the path from the press
  // itself, so no movement is lost before the drag starts.
  EXPECT_EQ(pad->dragged, glm::vec2(0, -60));

  Touch(2, TouchPhase::Ended, {600, 240});
  Frames(1);
  EXPECT_EQ(pad->Count("up 2"), 1);
  EXPECT_EQ(pad->Count("end"), 1);
  EXPECT_EQ(stick->Count("up 1"), 0);  // the other finger is still down
  EXPECT_TRUE(Pointers::OverInterface(2));  // the ending frame still answers
  Frames(1);
  EXPECT_FALSE(Pointers::OverInterface(2));
  Touch(1, TouchPhase::Ended, {350, 100});
  Frames(1);
  // The release goes to the element that was pressed, although (350, 100) lies beyond its right
  // edge at 300.
  EXPECT_EQ(stick->Count("up 1"), 1);
  EXPECT_EQ(stick->Count("click 1"), 0);  // released off the element
}

TEST_F(PointerEventsTest, DragDeltasAreTheMovementSinceThePreviousEvent) {
  PointerProbe* pad = Probe("Pad", {0, 0, 800, 600});
  Touch(3, TouchPhase::Began, {100, 100});
  Frames(1);
  // Steps of (30, 0), (0, 0), (20, -10) and (0, -10), which add up to (50, -20). The repeated
  // point would reveal an old delta being added again.
  std::vector<glm::vec2> path = {{130, 100}, {130, 100}, {150, 90}, {150, 80}};
  glm::vec2 before(0.f);
  for (glm::vec2 p : path) {
    Touch(3, TouchPhase::Moved, p);
    Frames(1);
    glm::vec2 step = pad->dragged - before;
    before = pad->dragged;
    const PointerEvent* e = Pointers::Find(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(step, e->delta);
  }
  EXPECT_EQ(pad->dragged, glm::vec2(50, -20));
}

TEST_F(PointerEventsTest, EnterAndExitFollowTheMouse) {
  PointerProbe* a = Probe("A", {0, 0, 100, 100});
  MouseTo({50, 50});
  Frames(1);
  MouseTo({60, 60});
  Frames(1);
  MouseTo({300, 300});
  Frames(1);
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FALSE(Pointers::OverInterface());
  MouseTo({10, 10});
  Frames(1);
  EXPECT_TRUE(Pointers::OverInterface());
}

TEST_F(PointerEventsTest, HigherSortingOrderCanvasIsHitFirst) {
  SceneObject* overlay = Make("Overlay");
  overlay->Add<RectLayout>();
  // Top and Base both cover (50, 50) but sit on different canvases; the order of 5 puts Top in
  // front even though Base is created later.
  overlay->Add<Canvas>()->drawOrder = 5;
  PointerProbe* top = Probe("Top", {0, 0, 200, 200}, overlay);
  PointerProbe* base = Probe("Base", {0, 0, 200, 200});
  Click({50, 50});
  EXPECT_EQ(top->Count("click -1"), 1);
  EXPECT_EQ(base->Count("click -1"), 0);
}

}  // namespace
