// Choosing the hand tool and the action panel that drives it: Q and WeaponChange, the hold state
// machine of the panel under the touch and the keyboard scheme (tints, extra controls, rotate
// mode, the view switch, the held object vanishing).
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/tools/GraviPushka.h"
#include "game/tools/RightPanel.h"
#include "game/tools/WeaponManager.h"
#include "tests/game/BuildingFixture.h"

using namespace engine;
using namespace game;

namespace {

// Three distinct colours, so a button left with the wrong tint, or never restored after a press,
// fails the comparison.
const glm::vec4 kFireTint{1, 0.5f, 0, 1}, kRotateTint{0, 0.5f, 1, 1}, kIdle{0.1f, 0.1f, 0.1f, 0.7f};

// The pointers below are raw and stay null until a test calls Build, which each test does itself
// because the control scheme differs between them. ExpectIdle and ExpectHolding read them without
// a check, so they may run only after Build.
class WeaponPanelTest : public testing_support::BuildingFixture {
 protected:
  // Wires one consistent starting state: the gravity gun enabled, the tool gun disabled, and the
  // models and hints to match. BuildTools comes first because it receives the scheme and the rest
  // builds on its tools. The target ends up 5 units ahead at eye height, where the first FireDown
  // of a test catches it with no aiming.
  void Build(PlatformManager::Control control) {
    BuildTools(control);
    // Lives until the closing brace, so every component below is added and wired within its scope.
    LifecycleBatch batch;
    gravi = Make("Gun", eye()->scene_object())->Add<GraviPushka>();
    gravi->mode = GraviPushka::Mode::Bulding;
    gravi->player_controller = player;
    gun->SetEnabled(false);

    SceneObject* hud = Make("Panel");
    panel_ui = hud->Add<RightPanel>();
    panel_ui->fire_button = Make("Fire", hud)->Add<Image>();
    panel_ui->rotate_button = Make("Rotate", hud)->Add<Image>();
    panel_ui->fire_button->color = panel_ui->rotate_button->color = kIdle;
    for (const char* name : {"Freeze", "Farther", "Nearer"}) panel_ui->fire_childs.push_back(Make(name, hud));
    // The rotate button is also one of the extra controls, so it is shown and hidden with the
    // other three while its colour is checked separately.
    panel_ui->fire_childs.push_back(panel_ui->rotate_button->scene_object());
    panel_ui->press_fire_color = kFireTint;
    panel_ui->press_rotate_color = kRotateTint;
    panel_ui->gravi_gun = gravi;
    panel_ui->tool_gun = gun;

    weapons = Make("Hands")->Add<WeaponManager>();
    // Index 0 is the gravity gun and index 1 the tool gun. haveWeapons and numberWeapon use the
    // same order, so the lists must be changed together.
    weapons->weapons = {Make("GravityGunModel"), Make("ToolGunModel")};
    weapons->weapons[1]->SetActive(false);
    weapons->haveWeapons = {true, true};
    weapons->right_panel = panel_ui;
    weapons->gravi_gun = gravi;
    weapons->tool_gun = gun;
    weapons->gravityGunInfo = Make("GravityGunInfo");
    weapons->toolGunInfo = Make("ToolGunInfo");
    weapons->toolGunInfo->SetActive(false);
    target = Prop("Target", {0, kEyeHeight, 5});
  }
  // One frame with the key down and one with it up, so two calls in a row count as two separate
  // presses.
  void Press(KeyCode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  // Button 0 is the fire button and button 1 the freeze button in the keyboard test below.
  void Click(int button) {
    Input::FeedMouseButton(button, true);
    Frames(1);
    Input::FeedMouseButton(button, false);
    Frames(1);
  }
  /// The panel at rest: no hold, no rotate mode, controls hidden, own colours, the view turning.
  void ExpectIdle() {
    EXPECT_FALSE(panel_ui->press);
    EXPECT_FALSE(panel_ui->rotate);
    EXPECT_FALSE(gravi->rotation);
    EXPECT_FALSE(panel_ui->childActive);
    for (auto& o : panel_ui->fire_childs) EXPECT_FALSE(o->active_self());
    EXPECT_EQ(panel_ui->fire_button->color, kIdle);
    EXPECT_EQ(panel_ui->rotate_button->color, kIdle);
    // Two flags share a name: panel_ui->rotate means the held object is turning, player->rotate
    // means the view may turn. They are opposites during rotate mode.
    EXPECT_TRUE(player->rotate) << "the view turns with the look input";
  }
  // Says nothing about rotate mode or the rotate button's colour. nullObject() is true when the
  // gun holds nothing, hence the negation.
  void ExpectHolding() {
    EXPECT_TRUE(panel_ui->press);
    EXPECT_FALSE(gravi->nullObject());
    EXPECT_TRUE(panel_ui->childActive);
    for (auto& o : panel_ui->fire_childs) EXPECT_TRUE(o->active_self());
    EXPECT_EQ(panel_ui->fire_button->color, kFireTint);
  }

  GraviPushka* gravi = nullptr;
  RightPanel* panel_ui = nullptr;
  WeaponManager* weapons = nullptr;
  SceneObject* target = nullptr;
};

TEST_F(WeaponPanelTest, QChangesTheToolItsModelThePanelsModeAndTheHintsUnderTheKeyboardScheme) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  Press(KeyCode::KeyQ);
  EXPECT_EQ(weapons->numberWeapon, 1);
  EXPECT_TRUE(gun->enabled());
  EXPECT_FALSE(gravi->enabled());
  EXPECT_EQ(panel_ui->mode, RightPanel::Mode::ToolGun);
  EXPECT_FALSE(weapons->weapons[0]->active_self());
  EXPECT_TRUE(weapons->weapons[1]->active_self());
  EXPECT_FALSE(weapons->gravityGunInfo->active_self());
  EXPECT_TRUE(weapons->toolGunInfo->active_self());
  // With two tools the second press wraps round, 0 to 1 to 0, and must restore everything the
  // first one switched.
  Press(KeyCode::KeyQ);
  EXPECT_EQ(weapons->numberWeapon, 0);
  EXPECT_TRUE(gravi->enabled());
  EXPECT_FALSE(gun->enabled());
  EXPECT_EQ(panel_ui->mode, RightPanel::Mode::GravityGun);
  EXPECT_TRUE(weapons->weapons[0]->active_self());
  EXPECT_TRUE(weapons->gravityGunInfo->active_self());
  EXPECT_FALSE(weapons->toolGunInfo->active_self());
}

TEST_F(WeaponPanelTest, OnTouchScreensQDoesNothingAndTheHintsStayAsTheSceneSetThem) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  Press(KeyCode::KeyQ);
  EXPECT_EQ(weapons->numberWeapon, 0);
  weapons->WeaponChange();  // an on-screen control
  EXPECT_EQ(weapons->numberWeapon, 1);
  EXPECT_TRUE(gun->enabled());
  // The tool is now number 1, yet both hints are still as Build left them.
  EXPECT_TRUE(weapons->gravityGunInfo->active_self());
  EXPECT_FALSE(weapons->toolGunInfo->active_self());
}

TEST_F(WeaponPanelTest, NoChangeDuringAHoldAndOnlyToolsThePlayerHasAreChosen) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  panel_ui->FireDown();
  ASSERT_FALSE(gravi->nullObject());
  weapons->WeaponChange();
  EXPECT_EQ(weapons->numberWeapon, 0) << "refused while the gravity gun holds something";
  EXPECT_TRUE(gravi->enabled());
  // FireDown is a toggle: the call that picked the object up also drops it when repeated.
  panel_ui->FireDown();  // let go

  weapons->haveWeapons = {true, false};
  // From 0 the search passes over the missing tool 1 and comes back to 0. Repeating it shows the
  // choice does not drift.
  for (int i = 0; i < 3; ++i) {
    weapons->WeaponChange();
    EXPECT_EQ(weapons->numberWeapon, 0) << "the one tool the player has";
    EXPECT_TRUE(gravi->enabled());
  }
  weapons->haveWeapons = {false, true};
  weapons->WeaponChange();
  EXPECT_EQ(weapons->numberWeapon, 1);
  weapons->haveWeapons = {false, false};
  weapons->WeaponChange();
  EXPECT_EQ(weapons->numberWeapon, 1) << "no tool at all: nothing changes (and the search ends)";
  EXPECT_TRUE(gun->enabled());
  // One entry against two models: from tool 1 the change must land on 0.
  weapons->haveWeapons = {true};  // shorter than the models: the missing entry counts as false
  weapons->WeaponChange();
  EXPECT_EQ(weapons->numberWeapon, 0);
}

TEST_F(WeaponPanelTest, TheTouchPanelsHoldStateMachine) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  ExpectIdle();
  panel_ui->FireDown();
  ExpectHolding();
  const float d = gravi->distance;
  panel_ui->PlusDown();
  Frames(3);
  panel_ui->PlusUp();
  // A frame after the release must add nothing, so the total stays at three steps. One frame of
  // MinDown then takes it to 3 - 1 = 2.
  Frames(1);
  EXPECT_NEAR(gravi->distance, d + 3 * RightPanel::kMobileStep, 1e-4f) << "one step a frame while held";
  panel_ui->MinDown();
  Frames(1);
  panel_ui->MinUp();
  EXPECT_NEAR(gravi->distance, d + 2 * RightPanel::kMobileStep, 1e-4f);

  panel_ui->RotateDown();
  EXPECT_TRUE(panel_ui->rotate && gravi->rotation);
  EXPECT_FALSE(player->rotate) << "the view holds still while the object turns";
  EXPECT_EQ(panel_ui->rotate_button->color, kRotateTint);
  panel_ui->RotateDown();
  EXPECT_FALSE(panel_ui->rotate || gravi->rotation);
  EXPECT_TRUE(player->rotate);
  EXPECT_EQ(panel_ui->rotate_button->color, kIdle);

  // Freezing straight from rotate mode must end both the hold and the rotation in a single call.
  panel_ui->RotateDown();
  panel_ui->FreezeDown();
  ExpectIdle();
  EXPECT_TRUE(BodyOf(target)->isKinematic()) << "frozen where it is";
  // A frozen object can be picked up again, and dropping it by fire rather than freeze clears the
  // kinematic flag.
  panel_ui->FireDown();
  ExpectHolding();
  panel_ui->FireDown();
  ExpectIdle();
  EXPECT_FALSE(BodyOf(target)->isKinematic()) << "let go to physics";

  panel_ui->FreezeDown();  // nothing held
  ExpectIdle();
  // Set by hand to the value a real reset would overwrite, so any write by Reset shows.
  player->rotate = false;
  panel_ui->Reset();
  EXPECT_FALSE(player->rotate) << "Reset with no hold does nothing at all";
}

TEST_F(WeaponPanelTest, AHeldObjectVanishingInRotateModeResetsThePanelAndTheViewTurnsAgain) {
  for (auto control : {PlatformManager::Control::Mobile, PlatformManager::Control::Pc}) {
    SCOPED_TRACE(control == PlatformManager::Control::Pc ? "Pc" : "Mobile");
    // Each round needs a fresh world, so the fixture is taken down and set up by hand. Pointers
    // from the previous round are stale until Build assigns them again.
    TearDown();
    testing_support::GadgetFixture::SetUp();
    Build(control);
    Frames(1);
    panel_ui->FireDown();
    panel_ui->RotateDown();
    ASSERT_FALSE(player->rotate);
    // Destruction is deferred: the hold survives the first frame, and the panel notices the loss
    // in the second.
    World::Destroy(target);  // undo, for instance
    Frames(1);
    EXPECT_TRUE(panel_ui->press) << "the object answers until the end of its frame";
    Frames(1);
    ExpectIdle();
  }
}

TEST_F(WeaponPanelTest, FireModeAndTheToolGunsModeAndFreezeOnlyForTheGravityGun) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  panel_ui->mode = RightPanel::Mode::FireMode;
  panel_ui->FireDown();
  EXPECT_TRUE(gravi->nullObject()) << "fire mode does nothing";
  ExpectIdle();

  panel_ui->mode = RightPanel::Mode::GravityGun;
  panel_ui->FireDown();
  // The mode is switched in mid-hold, so only the mode can be the reason that freeze is ignored.
  // It is switched back below to let the object go.
  panel_ui->mode = RightPanel::Mode::ToolGun;
  panel_ui->FreezeDown();
  EXPECT_TRUE(panel_ui->press) << "freeze is for the gravity gun only";
  panel_ui->mode = RightPanel::Mode::GravityGun;
  panel_ui->FireDown();

  // A Ref tests false once its object is gone, while the raw target pointer would dangle after the
  // delete.
  Ref<SceneObject> prop = target;
  panel_ui->mode = RightPanel::Mode::ToolGun;
  gun->SetMode(static_cast<int>(ToolGun::Mode::Delete));
  panel_ui->FireDown();
  Frames(1);
  EXPECT_FALSE(prop) << "fire drives the tool gun";
  ExpectIdle();
}

TEST_F(WeaponPanelTest, TheMouseRAndTheWheelUnderTheKeyboardSchemeOnlyWithALockedCursor) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  // Without a locked cursor the checks below would pass for the wrong reason, since input would be
  // ignored anyway.
  ASSERT_TRUE(Input::cursor_locked());
  Click(1);
  Press(KeyCode::KeyR);
  Input::FeedScroll(1);
  Frames(1);
  ExpectIdle();
  EXPECT_FALSE(panel_ui->plus) << "right button, R and the wheel wait for a hold";

  Input::SetCursorLocked(false);  // a menu has the cursor
  Click(0);
  EXPECT_TRUE(gravi->nullObject()) << "a click on a menu is no shot";
  Input::SetCursorLocked(true);
  Click(0);
  ExpectHolding();
  const float d = gravi->distance;
  Input::FeedScroll(1);
  Frames(1);
  EXPECT_NEAR(gravi->distance, d + RightPanel::kPcStep, 1e-4f);
  Frames(1);
  EXPECT_NEAR(gravi->distance, d + RightPanel::kPcStep, 1e-4f) << "one notch, one step";
  Press(KeyCode::KeyR);
  EXPECT_TRUE(panel_ui->rotate);
  EXPECT_FALSE(player->rotate);
  // Right click freezes out of rotate mode: the panel returns to rest and the target stays
  // kinematic.
  Click(1);
  ExpectIdle();
  EXPECT_TRUE(BodyOf(target)->isKinematic());
}

}  // namespace
