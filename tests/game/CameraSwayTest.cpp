// Camera sway: the view's offset against the look movement, its limits, and when it holds still.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/player/SmoothCamera.h"
#include "game/player/TouchPad.h"
#include "game/tools/GraviPushka.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using namespace game;

namespace {

// Checks how far and how fast the view shifts against the look input under the keyboard and touch
// schemes. Build wires a camera, a switched-off player and gravity gun, a hidden tool menu and a
// look pad by hand; a test then feeds input and runs a frame, because input counts just for the
// frame that follows it. target_offset() shows where that frame aims, and Offset() how far the
// view has eased toward it.
class CameraSwayTest : public testing_support::GameFixture {
 protected:
  static constexpr float kDt = 1.f / 60.f;
  static constexpr glm::vec3 kRest{0, 0.7f, 0};

  // The batch lives to the end of the build, so the references assigned by hand are in place when
  // it closes.
  void Build(PlatformManager::Control control) {
    BuildManagers(control);
    LifecycleBatch batch;
    player = Make("Player")->Add<PlayerControllerRigidbody>();
    player->camSpeed = 10;
    player->SetEnabled(false);  // only its look sensitivity is read
    SceneObject* view = Make("Camera", player->scene_object());
    view->transform()->SetLocalPosition(kRest);
    gun = Make("Gun", view)->Add<GraviPushka>();
    gun->SetEnabled(false);
    sway = view->Add<SmoothCamera>();
    sway->gravi_gun = gun;
    sway->player_controller = player;
    tools_menu = Make("ToolsMenu");
    tools_menu->SetActive(false);
    gui->toolsMenu = tools_menu;
    pad = Make("LookPad")->Add<TouchPad>();
    input->touchpad = pad;
  }
  glm::vec3 Offset() const { return sway->transform()->local_position() - kRest; }

  PlayerControllerRigidbody* player = nullptr;
  GraviPushka* gun = nullptr;
  SmoothCamera* sway = nullptr;
  SceneObject* tools_menu = nullptr;
  TouchPad* pad = nullptr;
};

TEST_F(CameraSwayTest, AMouseTurnShiftsTheViewAgainstItWithinTheLimit) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  EXPECT_EQ(sway->rest_position(), kRest);
  Input::FeedMouseMove({100, 0});  // 10 units right: -0.02 * 10 * 10 * 0.5 = -1, held at -0.03
  Frames(1);
  EXPECT_FLOAT_EQ(sway->target_offset().x, -0.03f);
  // -0.03 * 3 / 60 = -0.0015: one frame closes a twentieth of the gap.
  EXPECT_NEAR(Offset().x, -0.03f * 3 * kDt, 1e-6) << "eased by frame time x smooth";
  Input::FeedMouseMove({0, -2});  // the view turns down a little: the view shifts up, not clamped
  Frames(1);
  // A move of -2 is 0.2 units, and 0.2 * 10 * 0.5 * 0.02 = 0.02 stays inside the 0.03 limit.
  EXPECT_NEAR(sway->target_offset().y, 0.2f * 10 * 0.5f * 0.02f, 1e-6);
  EXPECT_FLOAT_EQ(sway->target_offset().x, 0.f) << "only this frame's input counts";
  EXPECT_EQ(sway->target_offset().z, 0.f);
  for (int i = 0; i < 100; ++i) {  // held against the limit, the view settles on it
    Input::FeedMouseMove({-1000, 1000});
    Frames(1);
  }
  EXPECT_NEAR(Offset().x, 0.03f, 1e-3);
  EXPECT_NEAR(Offset().y, -0.03f, 1e-3);
  EXPECT_LE(Offset().x, 0.03f + 1e-6);
  // A twentieth per frame leaves 0.95^120 = 0.002 of the 0.042 diagonal, about 9e-5, so noticeably
  // fewer frames would miss the bound.
  Frames(120);
  EXPECT_LT(glm::length(Offset()), 1e-4) << "back at rest once the mouse stops";
}

TEST_F(CameraSwayTest, ALookPadDragSwaysByAHundredthOfTheSensitivity) {
  Build(PlatformManager::Control::Mobile);
  Frames(1);
  pad->PointerDown({0, 0});
  pad->Drag({3, 0});
  Frames(1);
  // 3 * (10 / 100) * 0.02 = 0.006, well under the limit, so the scale itself is measured.
  EXPECT_NEAR(sway->target_offset().x, -0.006f, 1e-6);
}

TEST_F(CameraSwayTest, TheSwayFreezesWhileTheGravityGunTurnsAHeldObject) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    Input::FeedMouseMove({100, 0});
    Frames(1);
  }
  const glm::vec3 swayed = Offset();
  // Ten eased frames reach about -0.012; without a real offset the freeze below would prove
  // nothing.
  ASSERT_LT(swayed.x, -0.005f);
  gun->rotation = true;
  for (int i = 0; i < 30; ++i) {
    Input::FeedMouseMove({i % 2 ? 300.f : -300.f, 50});
    Frames(1);
  }
  EXPECT_EQ(Offset(), swayed) << "neither swaying nor easing back";
  gun->rotation = false;
  Frames(120);
  EXPECT_LT(glm::length(Offset()), 1e-4);
}

TEST_F(CameraSwayTest, WithTheToolMenuOpenTheKeyboardSchemeEasesBackWhateverTheMouseDoes) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  Input::FeedMouseMove({100, 100});
  Frames(10);
  // The menu opens on a view that has already swayed, so there is something to ease back from.
  tools_menu->SetActive(true);
  for (int i = 0; i < 120; ++i) {
    Input::FeedMouseMove({300, -300});
    Frames(1);
  }
  EXPECT_EQ(sway->target_offset(), glm::vec3(0));
  EXPECT_LT(glm::length(Offset()), 1e-4);
}

TEST_F(CameraSwayTest, AStoppedClockHoldsTheSwayWhereItIs) {
  Build(PlatformManager::Control::Pc);
  Frames(1);
  Input::FeedMouseMove({100, 0});
  Frames(1);
  // Taken after one frame, far from settled, so a running clock would visibly move it.
  const glm::vec3 swayed = Offset();
  Time::SetScale(0);
  Frames(30);
  EXPECT_EQ(Offset(), swayed);
  Time::SetScale(1);
}

}  // namespace
