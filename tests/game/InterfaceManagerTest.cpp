// The in-game interface manager: the spawn menu's picture buttons (build order, one copy per
// click), the groups it shows in every situation under both schemes, Tab and Escape on the
// keyboard, the tool-mode choice and leaving the map (the save dialog: SaveDialogTest).
#include <gtest/gtest.h>

#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/DisplayName.h"
#include "game/startup/Relakma.h"
#include "game/tools/RightPanel.h"
#include "tests/game/BuildingFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;
using namespace game;

namespace {

/// What shows: the tool menu, the pause menu, the on-foot and driving groups, the always-shown
/// group and the action panel.
struct Situation {
  // Values are given by position in this order. Pausing on foot is {false, true, false, false,
  // false, true}: the pause menu shows, and the action panel keeps its own flag although its
  // parent is hidden.
  bool tools, pause, play, car, additional, panel;
};

// Build has to run before any other helper, because the pointers below stay null until then. Most
// tests run one frame after it before checking what shows.
class InterfaceManagerTest : public testing_support::BuildingFixture {
 protected:
  // The batch stays open until the function returns, so the panel and the groups are fully wired
  // before their components wake.
  void Build(PlatformManager::Control control) {
    BuildTools(control);
    LifecycleBatch batch;
    play = Make("Play");
    always = Make("Always");
    car = Make("Car");
    tools = Make("ToolsMenu");
    pause_menu = Make("PauseMenu");
    // Only the on-foot and always-shown groups start visible, which is the state kWalking
    // describes.
    for (SceneObject* o : {car, tools, pause_menu}) o->SetActive(false);
    // The panel is a child of the on-foot group, so hiding that group hides the panel without
    // touching the panel's own flag.
    action = Make("RightPanel", play)->Add<RightPanel>();
    extras = Make("Freeze", action->scene_object());
    action->fire_childs = {extras};
    gui->play_gui = {play};
    gui->additional_gui = {always};
    gui->car_gui = car;
    gui->toolsMenu = tools;
    gui->pauseMenu = pause_menu;
    gui->right_panel = action;
  }
  /// A hold in progress on the action panel, so that a reset shows.
  void Hold() {
    action->press = true;
    extras->SetActive(true);
  }
  // Both halves count: a reset must end the press and also hide the object listed in fire_childs.
  bool WasReset() const { return !action->press && !extras->active_self(); }
  // Reads each object's own flag and not its visibility through parents, so an expected panel
  // value of true can stand beside play being false.
  void Expect(const Situation& s) const {
    EXPECT_EQ(tools->active_self(), s.tools) << "tool menu";
    EXPECT_EQ(pause_menu->active_self(), s.pause) << "pause menu";
    EXPECT_EQ(play->active_self(), s.play) << "on-foot interface";
    EXPECT_EQ(car->active_self(), s.car) << "driving interface";
    EXPECT_EQ(always->active_self(), s.additional) << "additional interface";
    EXPECT_EQ(action->scene_object()->active_self(), s.panel) << "action panel";
  }
  // The second frame runs with the key up, so two calls with the same key are two separate strokes
  // and a toggle flips twice.
  void Press(KeyCode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }

  SceneObject *play = nullptr, *always = nullptr, *car = nullptr, *tools = nullptr, *pause_menu = nullptr;
  SceneObject* extras = nullptr;
  RightPanel* action = nullptr;
};

constexpr Situation kWalking{false, false, true, false, true, true};

class SituationTest : public InterfaceManagerTest, public ::testing::WithParamInterface<PlatformManager::Control> {};

// Runs once per control scheme with the same expectations. Every change happens inside the call
// itself, as no frame runs between a call and its check, and most steps end at kWalking so that
// the next starts from a known state.
TEST_P(SituationTest, EveryOperationShowsTheGroupsOfItsSituation) {
  Build(GetParam());
  Frames(1);
  Expect(kWalking);

  // ActiveToolMenu hides the action panel and leaves the on-foot group showing; ToolMenu below
  // does the opposite.
  gui->ActiveToolMenu(true);
  Expect({true, false, true, false, true, false});
  gui->ActiveToolMenu(false);
  Expect(kWalking);

  gui->ToolMenu();
  Expect({true, false, false, false, true, true});
  EXPECT_TRUE(game_manager->pause) << "the tool menu counts as a pause";
  EXPECT_EQ(Time::scale(), 1) << "and keeps time running";
  gui->ToolMenu();
  Expect(kWalking);

  // Without a hold in progress the panel would already look reset and the check after Pause would
  // prove little.
  Hold();
  gui->Pause();
  Expect({false, true, false, false, false, true});
  EXPECT_TRUE(WasReset());
  EXPECT_EQ(Time::scale(), 0);
  gui->Pause();
  Expect(kWalking);
  EXPECT_EQ(Time::scale(), 1);

  // Taking a seat from an open tool menu has to close the menu and also give the panel back the
  // flag that ActiveToolMenu took away.
  gui->ActiveToolMenu(true);
  Hold();
  gui->ChangeController(GUIManager::Controller_Type::Car);
  Expect({false, false, false, true, true, true});
  EXPECT_TRUE(WasReset()) << "taking a seat resets the panel";
  EXPECT_EQ(gui->controller_type, GUIManager::Controller_Type::Car);

  // Pausing hides the driving group, so resuming must choose the group from controller_type and
  // not simply show the on-foot one.
  gui->Pause();
  Expect({false, true, false, false, false, true});
  gui->Pause();
  Expect({false, false, false, true, true, true});  // the driving interface comes back, not the on-foot one

  gui->ChangeController(GUIManager::Controller_Type::Player);
  Expect(kWalking);
}

TEST_P(SituationTest, PauseWhileTheToolMenuOfToolMenuIsOpenResumesWithTimeRunning) {
  Build(GetParam());
  Frames(1);
  // ToolMenu already sets the pause flag, so the Pause that follows flips it from true to false
  // and takes the resuming path: both menus end closed and the on-foot group returns.
  gui->ToolMenu();
  gui->Pause();
  EXPECT_FALSE(game_manager->pause) << "the pause toggle flipped back";
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_FALSE(pause_menu->active_self());
  EXPECT_FALSE(tools->active_self());
  EXPECT_TRUE(play->active_self());
}

TEST_P(SituationTest, TabAndEscapeWorkOnlyOnTheKeyboardScheme) {
  Build(GetParam());
  Frames(1);
  // Serves as the expected value: what is true on the keyboard must stay false on mobile, where
  // the keys do nothing and the cursor is never locked.
  const bool pc = GetParam() == PlatformManager::Control::Pc;
  Press(KeyCode::Tab);
  EXPECT_EQ(tools->active_self(), pc);
  EXPECT_EQ(Input::cursor_locked(), false) << "the open menu frees the cursor on the keyboard";
  Press(KeyCode::Tab);
  EXPECT_FALSE(tools->active_self());
  EXPECT_EQ(Input::cursor_locked(), pc) << "and locks it again when it closes";
  // Pressed only after the tool menu has closed again, so the pause starts from plain walking.
  Press(KeyCode::Escape);
  EXPECT_EQ(pause_menu->active_self(), pc);
  EXPECT_EQ(game_manager->pause, pc);
}

// The generator names the runs Pc and Mobile in place of the default indices.
INSTANTIATE_TEST_SUITE_P(Schemes, SituationTest, ::testing::Values(PlatformManager::Control::Pc, PlatformManager::Control::Mobile),
                         [](const auto& info) { return info.param == PlatformManager::Control::Pc ? "Pc" : "Mobile"; });

TEST_F(InterfaceManagerTest, TabIsRefusedWhilePausedOrDrivingButAlwaysCloses) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  Press(KeyCode::Escape);
  Press(KeyCode::Tab);
  EXPECT_FALSE(tools->active_self()) << "not over the pause menu";
  // A second Escape resumes, so the next refusal is due to driving alone.
  Press(KeyCode::Escape);

  gui->ChangeController(GUIManager::Controller_Type::Car);
  Press(KeyCode::Tab);
  EXPECT_FALSE(tools->active_self()) << "not over the driving interface";
  gui->ChangeController(GUIManager::Controller_Type::Player);

  Press(KeyCode::Tab);
  ASSERT_TRUE(tools->active_self());
  // Set directly because ChangeController would close the tool menu itself, leaving nothing for
  // Tab to close.
  car->SetActive(true);  // the driving interface shows up over the open menu
  Press(KeyCode::Tab);
  EXPECT_FALSE(tools->active_self()) << "closing is never refused";
  EXPECT_TRUE(Input::cursor_locked());
}

// Unlike ToolMenu followed by Pause, which ends with the game running, the two keys in one frame
// must end paused. The panel's flag must be set again too, since an open tool menu can leave it
// off.
TEST_F(InterfaceManagerTest, TabAndEscapeInOneFrameOpenTheToolMenuThenPauseClosesIt) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  Key(KeyCode::Tab, true);
  Key(KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(tools->active_self());
  EXPECT_TRUE(pause_menu->active_self());
  EXPECT_TRUE(game_manager->pause);
  EXPECT_FALSE(Input::cursor_locked()) << "paused: the cursor is free";
  EXPECT_TRUE(action->scene_object()->active_self());
}

TEST_F(InterfaceManagerTest, SpawnMenuBuildsOnePictureButtonPerEntryInOrderAndEachClickSpawnsOneCopy) {
  Build(PlatformManager::Control::Mobile);
  // The template is deliberately unlike a finished button: hidden, scaled by 2 and showing a
  // quarter of its picture. A clone that merely copied it would fail the checks on its flag, scale
  // and uvRect.
  SceneObject* button = Make("PictureButton");
  auto* picture = button->Add<RawImage>();
  picture->uvRect = {0.5f, 0.5f, 0.25f, 0.25f};
  button->Add<Button>();
  Make("Label", button)->Add<Text>();
  button->SetActive(false);
  button->transform()->SetLocalScale({2, 2, 2});
  SceneObject* boxes = Make("Boxes");
  SceneObject* boards = Make("Boards");
  SceneObject* balls = Make("Balls");
  gui->rawImage = picture;
  auto entry = [](const char* name) { return MyObject{name, std::string("pictures/spawn/") + name + ".png"}; };
  // Covers the empty cases as well: a sub-category with a null container and no entries, and a
  // category without sub-categories. Both have to be passed over while the ones around them are
  // built.
  gui->category = {
      {"Building", {{"Boxes", boxes->transform(), {}, {entry("SmallCrate"), entry("Box")}, {}},
                    {"Boards", boards->transform(), {}, {entry("Plank")}, {}},
                    {"Nothing", nullptr, {}, {}, {}}}},
      {"Empty", {}},
      {"Round", {{"Balls", balls->transform(), {}, {entry("BeachBall"), entry("Ball")}, {}}}},
  };
  gui->GenerationObjectPictures();

  struct Expected {
    SceneObject* container;
    std::vector<std::string> entries;
  };
  // The three filled sub-categories in build order, across categories. subs runs parallel to it,
  // so index s means the same sub-category in both; its pointers hold as long as gui->category is
  // not resized.
  const std::vector<Expected> built = {{boxes, {"SmallCrate", "Box"}}, {boards, {"Plank"}}, {balls, {"BeachBall", "Ball"}}};
  const std::vector<const Child_Category*> subs = {&gui->category[0].child_category[0], &gui->category[0].child_category[1],
                                                   &gui->category[2].child_category[0]};
  for (size_t s = 0; s < built.size(); ++s) {
    const auto& children = built[s].container->transform()->children();
    // These size checks stop the test before the loop below indexes past either list.
    ASSERT_EQ(children.size(), built[s].entries.size());
    ASSERT_EQ(subs[s]->image.size(), built[s].entries.size());
    for (size_t i = 0; i < children.size(); ++i) {
      SCOPED_TRACE(built[s].entries[i]);
      EXPECT_EQ(subs[s]->image[i].Get(), children[i]) << "the image list follows the build order";
      SceneObject* clone = children[i]->scene_object();
      EXPECT_TRUE(clone->active_self());
      EXPECT_EQ(clone->transform()->local_scale(), glm::vec3(1.f));
      auto* shown = clone->Get<RawImage>();
      EXPECT_EQ(shown->textureName, "pictures/spawn/" + built[s].entries[i] + ".png");
      EXPECT_EQ(shown->uvRect, glm::vec4(0, 0, 1, 1));
      EXPECT_EQ(clone->GetInChildren<Text>()->text, DisplayName(built[s].entries[i]));
    }
  }
  EXPECT_TRUE(gui->category[0].child_category[2].image.empty()) << "a sub-category without entries gets no buttons";
  EXPECT_FALSE(button->active_self()) << "the template itself stays hidden";

  Frames(1);
  // Counts root objects that have the name and a body, so menu objects are left out. The condition
  // adds 0 or 1 per root.
  const auto copies = [&](const char* name) {
    int n = 0;
    for (SceneObject* root : scene().roots()) n += root->name == name && root->Get<Rigidbody>();
    return n;
  };
  Button* plank = boards->transform()->children()[0]->scene_object()->Get<Button>();
  // Counted right after the click with no frame between, so the copy must exist as soon as Press
  // returns.
  plank->Press();
  EXPECT_EQ(copies("Plank"), 1);
  plank->Press();
  EXPECT_EQ(copies("Plank"), 2) << "one copy per click";
  EXPECT_EQ(Records(), 2u) << "each spawn can be undone";
  EXPECT_EQ(copies("Box"), 0);
}

// A capital inside the name becomes a space and a small letter, as in SmallCrate to "Small crate".
// A single word and an empty name stay as they are.
TEST_F(InterfaceManagerTest, ButtonLabelsAndModeNamesNameTheirThingInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"Box", "Box"}, {"SmallCrate", "Small crate"}, {"BeachBall", "Beach ball"}, {"LongBeam", "Long beam"},
      {"HoverBall", "Hover ball"}, {"", ""}};
  for (auto [name, label] : cases) EXPECT_EQ(DisplayName(name), label);
}

TEST_F(InterfaceManagerTest, ToolModeButtonsSetTheToolGunsModeAndChangeCategoryChangesNothing) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  // The number is the mode's enum value, so each of 0 to 6 must arrive on the tool gun unchanged.
  for (int m = 6; m >= 0; --m) {
    gui->SetToolMode(m);
    EXPECT_EQ(int(gun->mode), m);
  }
  gui->ChangeCategory(3);
  Expect(kWalking);
}

class LeavingTest : public InterfaceManagerTest, public ::testing::WithParamInterface<bool> {
 protected:
};

TEST_P(LeavingTest, ExitFromAPauseRestoresTimeLoadsTheMenuAndAsksForAnInterstitial) {
  const bool with_hook = GetParam();
  // Exit logs one of two lines depending on whether this object exists, and each variant also
  // checks that the other line is absent.
  if (with_hook) Make("Relakma")->Add<Relakma>();  // outside the start-up scene it only answers
  Build(PlatformManager::Control::Pc);
  // Starts from an index other than the menu's 1, so the later change of index shows that the
  // scene was really switched.
  scene().build_index = 2;
  Frames(1);
  // Drops lines logged during setup, so the counts below cover only Pause and Exit.
  Log::ClearRecent();
  gui->Pause();
  ASSERT_EQ(Time::scale(), 0);
  gui->Exit();
  // Time is restored within the call, while the active scene stays until the next frame has run.
  EXPECT_EQ(Time::scale(), 1);
  EXPECT_EQ(World::Active().build_index, 2) << "the switch happens after the frame";
  EXPECT_EQ(testing_support::LogLines("[info] ShowInterstitial"), with_hook ? 1 : 0);
  EXPECT_EQ(testing_support::LogLines("[info] Relakma.Instance Null"), with_hook ? 0 : 1);
  Frames(1);
  EXPECT_EQ(World::Active().name(), "Menu");
  EXPECT_EQ(World::Active().build_index, 1);
}

INSTANTIATE_TEST_SUITE_P(Hook, LeavingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithTheHook" : "WithoutAHook"; });

}  // namespace
