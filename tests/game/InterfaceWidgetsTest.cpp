// The menus' widgets: a button group's highlight, the drop-down list's entries, caption, marks
// and events, and the page switcher.
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonGroup.h"
#include "game/ui/CategoryChange.h"
#include "game/ui/DropDownMy.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace game;

namespace {

// The four colours differ from one another, so a check can tell a highlighted part from a restored
// one.
const glm::vec4 kPlain{0.2f, 0.2f, 0.3f, 1}, kLabel{0.9f, 0.9f, 0.9f, 1};
const glm::vec4 kPicked{1, 0.6f, 0.2f, 1}, kPickedLabel{0.1f, 0.1f, 0.1f, 1};

class InterfaceWidgetsTest : public testing_support::UiFixture {
 protected:
  /// A button with an image and, when asked, a label beneath it.
  Button* MakeButton(const char* name, SceneObject* parent, bool labelled = true) {
    Image* image = ImageAt(name, {0, 0, 80, 30}, parent);
    image->color = kPlain;
    if (labelled)
      Element("Label", {0, 0, 80, 30}, image->scene_object())->scene_object()->Add<Text>()->color = kLabel;
    return image->scene_object()->Add<Button>();
  }
  /// A group of three buttons (the middle one without a label); components wake when the batch ends.
  ButtonGroup* MakeGroup(int selected, bool with_text, bool set_in_scene = false) {
    // The group wakes when the batch closes at return, so selected, with_text and the colours are
    // in place before it reads them.
    LifecycleBatch batch;
    SceneObject* row = Element("Row", {0, 0, 300, 30})->scene_object();
    // Buttons are appended in the order A, B, C. A test that builds a second group must clear the
    // list first, or the old pointers keep the low indices.
    for (const char* n : {"A", "B", "C"}) buttons.push_back(MakeButton(n, row, n[0] != 'B'));
    auto* g = row->Add<ButtonGroup>();
    g->selected = selected;
    g->with_text = with_text;
    g->select_button_color = kPicked;
    g->select_text_color = kPickedLabel;
    // Reversed and without B: index 0 of the group is C and index 1 is A, so the group's indices
    // differ from those of the buttons list here.
    if (set_in_scene) g->buttons = {buttons[2], buttons[0]};
    return g;
  }
  static glm::vec4 ImageColor(Button* b) { return b->scene_object()->Get<Image>()->color; }
  // Needs a label. Asking for B's would dereference null, so tests read label colours of buttons 0
  // and 2 only.
  static glm::vec4 LabelColor(Button* b) { return b->scene_object()->GetInChildren<Text>()->color; }

  /// A drop-down with its list panel, entry template (label and mark) and container.
  DropDownMy* MakeDropDown(std::vector<std::string> labels, int number) {
    // The drop-down wakes when this batch closes, after its labels, template, container and start
    // number are set.
    LifecycleBatch batch;
    Image* face = ImageAt("Choice", {100, 500, 120, 40});
    face->scene_object()->Add<Button>();
    Element("Caption", {0, 0, 120, 40}, face->scene_object())->scene_object()->Add<Text>();
    Image* list = ImageAt("List", {0, -300, 120, 300}, face->scene_object());
    RectLayout* content = Element("Content", {0, 0, 120, 300}, list->scene_object());
    // This template also becomes the first entry, so four labels need only three clones.
    Image* item = ImageAt("Item", {0, 270, 120, 30}, content->scene_object());
    item->scene_object()->Add<Button>();
    Element("Label", {0, 0, 100, 30}, item->scene_object())->scene_object()->Add<Text>();
    ImageAt("Mark", {100, 5, 20, 20}, item->scene_object());
    auto* d = face->scene_object()->Add<DropDownMy>();
    d->elements = std::move(labels);
    d->button = item->scene_object()->Get<Button>();
    d->button_parent = content->transform();
    d->scroll_rect = list->transform();
    d->number = number;
    // Added before the drop-down wakes, so an event raised at creation is recorded too.
    d->onValueChange.AddListener([this](const ArgValue& v) { chosen.push_back(std::get<int>(v)); });
    return d;
  }
  // One flag per entry; an entry without a mark counts as unmarked.
  std::vector<bool> Marks(DropDownMy* d) {
    std::vector<bool> out;
    for (auto& m : d->toggles()) out.push_back(m && m->scene_object()->active_self());
    return out;
  }
  bool ListOpen(DropDownMy* d) { return d->scroll_rect->scene_object()->active_self(); }

  std::vector<Button*> buttons;
  std::vector<int> chosen;
};

TEST_F(InterfaceWidgetsTest, AButtonGroupHighlightsOneButtonAndGivesTheColoursBack) {
  ButtonGroup* g = MakeGroup(0, true);
  // Checked before any frame runs: the buttons are collected as the group wakes. texts() runs
  // parallel to buttons and holds null where a label is missing.
  ASSERT_EQ(g->buttons.size(), 3u) << "found in its own object and descendants";
  EXPECT_EQ(g->texts()[1].Get(), nullptr) << "B has no label";
  Frames(1);
  EXPECT_EQ(ImageColor(buttons[0]), kPicked);
  EXPECT_EQ(LabelColor(buttons[0]), kPickedLabel);

  buttons[1]->Press();  // a click selects the unlabelled button: its image only
  EXPECT_EQ(g->selected, 1);
  EXPECT_EQ(ImageColor(buttons[0]), kPlain);
  EXPECT_EQ(LabelColor(buttons[0]), kLabel);
  EXPECT_EQ(ImageColor(buttons[1]), kPicked);

  // The second click must not take the highlight colour for the button's own, nor drop the
  // highlight.
  g->ClickButton(2);
  g->ClickButton(2);  // again: nothing visible changes
  EXPECT_EQ(ImageColor(buttons[2]), kPicked);
  EXPECT_EQ(LabelColor(buttons[2]), kPickedLabel);
  EXPECT_EQ(ImageColor(buttons[1]), kPlain);
  g->ClickButton(7);  // no such button: refused, nothing changes
  EXPECT_EQ(g->selected, 2);
  EXPECT_EQ(ImageColor(buttons[2]), kPicked);
}

TEST_F(InterfaceWidgetsTest, AButtonGroupClampsItsStartAndKeepsButtonsSetInTheScene) {
  struct Case {
    int selected;
    // A start of 5 clamps to the last index, 2, and -4 clamps to 0, but -1 is kept and means no
    // highlight.
    int highlighted;  // -1: none
  } cases[] = {{5, 2}, {-4, 0}, {-1, -1}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected));
    // Each case gets a new scene, and the list is cleared because its pointers belong to the old
    // one.
    TearDown();
    SetUp();
    buttons.clear();
    ButtonGroup* g = MakeGroup(c.selected, false);
    Frames(1);
    // Compares two conditions, so the other buttons must be plain as well; with -1 no index
    // matches and all three must be.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ImageColor(buttons[i]) == kPicked, i == c.highlighted) << "button " << i;
    for (int i : {0, 2}) EXPECT_EQ(LabelColor(buttons[i]), kLabel) << "labels keep their colour without with_text";
    EXPECT_EQ(g->selected, c.highlighted);
  }
  TearDown();
  SetUp();
  buttons.clear();
  ButtonGroup* g = MakeGroup(0, true, true);
  Frames(1);
  ASSERT_EQ(g->buttons.size(), 2u) << "the scene's list is kept";
  EXPECT_EQ(ImageColor(buttons[2]), kPicked) << "index 0 of the scene's list";
  // A is index 1 in the scene's list, although it is buttons[0] here.
  buttons[0]->Press();
  EXPECT_EQ(g->selected, 1);
  buttons[1]->Press();  // not in the group
  EXPECT_EQ(g->selected, 1);
}

TEST_F(InterfaceWidgetsTest, ADropDownBuildsItsEntriesAndStartsOnItsNumber) {
  DropDownMy* d = MakeDropDown({"Low", "Medium", "High", "Ultra"}, 2);
  // A start number other than 0 raises the event as the drop-down wakes, before any frame.
  EXPECT_EQ(chosen, std::vector<int>{2}) << "raised once at creation";
  ASSERT_EQ(d->toggles().size(), 4u);
  EXPECT_EQ(Marks(d), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(d->main_text()->text, "High");
  EXPECT_FALSE(ListOpen(d));
  Transform* content = d->button_parent.Get();
  ASSERT_EQ(content->child_count(), 4u);
  EXPECT_EQ(content->GetChild(0)->scene_object()->name, "Item");
  // Starts at 1 because entry 0 is the template under its own name; the clones are Item1 to Item3.
  for (int i = 1; i < 4; ++i) {
    SceneObject* entry = content->GetChild(i)->scene_object();
    EXPECT_EQ(entry->name, "Item" + std::to_string(i));
    EXPECT_EQ(entry->transform()->local_scale(), glm::vec3(1.f));
    // The list is closed, so the search has to include inactive objects.
    EXPECT_EQ(entry->GetInChildren<Text>(true)->text, d->elements[i]);
  }
  // Both drop-downs report to the same list, so the first one's 2 is removed before the second is
  // built.
  chosen.clear();
  DropDownMy* plain = MakeDropDown({"A", "B"}, 0);
  EXPECT_TRUE(chosen.empty()) << "starting on 0 raises nothing";
  EXPECT_EQ(plain->main_text()->text, "A");
  EXPECT_EQ(Marks(plain), (std::vector<bool>{true, false}));
}

TEST_F(InterfaceWidgetsTest, ChoosingAnEntryCaptionsMarksClosesAndRaisesEveryTime) {
  DropDownMy* d = MakeDropDown({"0", "1", "2", "3"}, 0);
  d->scene_object()->Get<Button>()->Press();
  EXPECT_TRUE(ListOpen(d));
  d->button_parent->GetChild(3)->scene_object()->Get<Button>()->Press();
  EXPECT_FALSE(ListOpen(d));
  EXPECT_EQ(d->number, 3);
  EXPECT_EQ(d->main_text()->text, "3");
  EXPECT_EQ(Marks(d), (std::vector<bool>{false, false, false, true}));
  d->SetNumber(3);
  // One 3 comes from the click and one from SetNumber. The start on 0 added nothing.
  EXPECT_EQ(chosen, (std::vector<int>{3, 3})) << "the same entry again raises again";
  // With four entries the valid range is 0 to 3. A refused number changes neither the choice nor
  // the event count.
  d->SetNumber(9);  // no such entry: refused
  d->SetNumber(-1);
  EXPECT_EQ(d->number, 3);
  EXPECT_EQ(chosen.size(), 2u);

  d->ActiveMainPanel();
  EXPECT_TRUE(ListOpen(d));
  d->scene_object()->SetActive(false);  // a hidden drop-down closes its list
  d->scene_object()->SetActive(true);
  EXPECT_FALSE(ListOpen(d));
}

TEST_F(InterfaceWidgetsTest, TheCategorySwitcherShowsOnePage) {
  auto* pages = Make("Pages")->Add<CategoryChange>();
  for (const char* n : {"Props", "Vehicles", "Gadgets"})
    pages->category.emplace_back(Make(n, pages->scene_object()));
  pages->ChangeCategory(1);
  // Choosing the shown page again must leave it showing and not toggle it.
  pages->ChangeCategory(1);
  EXPECT_EQ(std::vector<bool>({pages->category[0]->active_self(), pages->category[1]->active_self(), pages->category[2]->active_self()}),
            (std::vector<bool>{false, true, false}));
  // 3 equals the number of pages, so it is the first index past the end.
  pages->ChangeCategory(3);  // no such page: nothing changes
  EXPECT_TRUE(pages->category[1]->active_self());
  pages->ChangeCategory(0);
  EXPECT_TRUE(pages->category[0]->active_self());
  EXPECT_FALSE(pages->category[1]->active_self());
}

}  // namespace
