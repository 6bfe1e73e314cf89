// The first map's interface at the screens it meets, a desktop window, a phone, a wide phone and a
// 4:3 tablet: the touch controls on foot (the number buttons, the gravity gun's hold controls and the
// flight's rise and sink shown too) and while driving lie on screen without covering each other and
// are at least 9 mm tall on the device's glass, FALL stays well away from FIRE and JUMP, and the
// tool menu's window and the pause menu's two columns fit the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/host/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHooks.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/tools/RightPanel.h"
#include "game/ui/CategoryChange.h"
#include "game/ui/DropDownMy.h"
#include "game/ui/GUIManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
  /// The glass's short edge in millimetres (0 for a desktop window, where touch sizes do not apply).
  float short_edge_mm;
};

/// The smallest height of a touch control, millimetres: about 48 density-independent pixels.
constexpr float kThumbMm = 9.f;
/// The smallest gap between FALL and the two buttons a thumb rests on, millimetres.
constexpr float kFallGapMm = 10.f;

class MapLayoutTest : public testing_support::SceneFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void Open(const char* scheme) {
    const ScreenCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    ASSERT_TRUE(ContentLoader::LoadBuildSettings());
    SceneLoader::SetControlOverride(scheme);
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
    ASSERT_EQ(ContentLoader::ErrorCount(), 0);
    Frames(2);
    gui = World::FindFirst<GUIManager>();
    ASSERT_TRUE(gui);
  }
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    SceneFixture::TearDown();
  }
  UiRect RectOf(const std::string& path) {
    SceneObject* o = scene().FindPath(path);
    EXPECT_TRUE(o && o->active_in_hierarchy()) << path << " is not shown";
    return o ? o->Get<RectLayout>()->ScreenRect() : UiRect{};
  }
  void ExpectOnScreen(const UiRect& r, const std::string& what) {
    const ScreenCase& c = GetParam();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= c.width && r.max().y <= c.height)
        << what << " at " << r.x << ", " << r.y << " size " << r.width << " x " << r.height;
  }
  /// Millimetres on the glass of a length in screen pixels.
  float Mm(float pixels) const {
    const ScreenCase& c = GetParam();
    return pixels / float(std::min(c.width, c.height)) * c.short_edge_mm;
  }
  /// Every shown button and held control under these groups: on screen, none covering another,
  /// and on a touch device tall enough for a thumb.
  void ExpectControlsApart(const std::vector<std::string>& groups, size_t at_least = 3) {
    std::vector<std::pair<std::string, UiRect>> controls;
    for (const std::string& g : groups) {
      SceneObject* root = scene().FindPath(g);
      ASSERT_TRUE(root) << g;
      for (Transform* t : root->GetAllInChildren<Transform>()) {
        SceneObject* o = t->scene_object();
        if (!o->active_in_hierarchy() || !(o->Get<Button>() || o->Get<PointerHooks>())) continue;
        controls.emplace_back(o->name, o->Get<RectLayout>()->ScreenRect());
      }
    }
    ASSERT_GE(controls.size(), at_least);
    for (size_t i = 0; i < controls.size(); ++i) {
      ExpectOnScreen(controls[i].second, controls[i].first);
      if (GetParam().short_edge_mm > 0)
        EXPECT_GE(Mm(controls[i].second.height), kThumbMm) << controls[i].first << " is too small for a thumb";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const UiRect overlap = controls[i].second.Intersect(controls[j].second);
        EXPECT_LT(overlap.width * overlap.height, 1.f) << controls[i].first << " covers " << controls[j].first;
      }
    }
  }
  GUIManager* gui = nullptr;
};

TEST_P(MapLayoutTest, TheTouchControlsLieOnScreenApartAndBigEnoughOnFootAndWhileDriving) {
  Open("Mobile");
  ExpectControlsApart({"HUD/Play", "HUD/Always"});
  scene().FindPath("HUD/Play/NumbersToggle")->Get<Button>()->Press();  // the number buttons too
  for (const Ref<SceneObject>& extra : scene().FindPath("HUD/Play/RightPanel")->Get<RightPanel>()->fire_childs)
    extra->SetActive(true);  // as while the gravity gun holds a prop
  scene().FindPath("Player")->Get<PlayerControllerRigidbody>()->Fly();
  Frames(1);
  ASSERT_TRUE(scene().FindPath("HUD/Play/Numbers/Button1")->active_in_hierarchy());
  ASSERT_TRUE(scene().FindPath("HUD/Play/RightPanel/FreezeButton")->active_in_hierarchy());
  ASSERT_TRUE(scene().FindPath("HUD/Play/RiseButton")->active_in_hierarchy()) << "flying shows rise and sink";
  ExpectControlsApart({"HUD/Play", "HUD/Always"});
  gui->ChangeController(GUIManager::Controller_Type::Car);
  Frames(1);
  ExpectControlsApart({"HUD/Car", "HUD/Always"});
  gui->SitInChair();
  Frames(1);
  ASSERT_FALSE(scene().FindPath("HUD/Car")->active_self()) << "a chair has no pedals";
  ExpectControlsApart({"HUD/Seat", "HUD/Always"}, 2);  // stand up and pause
}

TEST_P(MapLayoutTest, FallLiesWellAwayFromFireAndJump) {
  if (GetParam().short_edge_mm <= 0) GTEST_SKIP() << "a desktop window has no touch controls";
  Open("Mobile");
  const UiRect fall = RectOf("HUD/Play/RagdollButton");
  for (const char* thumb : {"HUD/Play/RightPanel/FireButton", "HUD/Play/JumpButton"}) {
    const UiRect r = RectOf(thumb);
    const glm::vec2 gap = glm::max(glm::max(r.min() - fall.max(), fall.min() - r.max()), glm::vec2(0.f));
    EXPECT_GE(Mm(glm::length(gap)), kFallGapMm) << thumb;
  }
}

TEST_P(MapLayoutTest, TheToolMenuAndThePauseMenuFitTheScreen) {
  for (const char* scheme : {"Pc", "Mobile"}) {
    SCOPED_TRACE(scheme);
    Open(scheme);
    gui->ActiveToolMenu(true);
    Frames(1);
    ExpectOnScreen(RectOf("HUD/ToolsMenu/Window"), "the tool menu's window");
    // A gadget's number list opened on its last entry shows that entry, on screen.
    scene().FindPath("HUD/ToolsMenu/Window")->Get<CategoryChange>()->ChangeCategory(2);
    const std::string choice = "HUD/ToolsMenu/Window/Pages/Gadgets/Dynamite/Button/Choice";
    auto* numbers = scene().FindPath(choice)->Get<DropDownMy>();
    numbers->SetNumber(9);
    numbers->ActiveMainPanel();
    Frames(3);
    const UiRect list = RectOf(choice + "/List");
    ExpectOnScreen(list, "the number list");
    SceneObject* nine = nullptr;
    for (Transform* t : scene().FindPath(choice + "/List")->GetAllInChildren<Transform>())
      if (t->scene_object()->name == "Item9") nine = t->scene_object();
    ASSERT_TRUE(nine);
    const UiRect entry = nine->Get<RectLayout>()->ScreenRect();
    EXPECT_GE(entry.y, list.y - 1) << "9 in view";
    EXPECT_LE(entry.max().y, list.max().y + 1);
    numbers->ActiveMainPanel();
    gui->Pause();
    Frames(1);
    const UiRect panel = RectOf("HUD/PauseMenu/Panel"), card = RectOf("HUD/PauseMenu/Settings");
    ExpectOnScreen(panel, "the pause column");
    ExpectOnScreen(card, "the settings card");
    EXPECT_LE(panel.max().x, card.x) << "side by side, not overlapping";
    EXPECT_FLOAT_EQ(panel.max().y, card.max().y) << "their tops in line";
    scene().FindPath("HUD/PauseMenu/Settings/More")->Get<Button>()->Press();
    Frames(1);
    const UiRect sound = RectOf("HUD/PauseMenu/SoundCard");
    ExpectOnScreen(sound, "the sound card");
    EXPECT_FALSE(scene().FindPath("HUD/PauseMenu/Settings")->active_self()) << "in the settings card's place";
    EXPECT_FLOAT_EQ(sound.x, card.x);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapLayoutTest,
                         ::testing::Values(ScreenCase{"Desktop", 1280, 720, 0}, ScreenCase{"Phone", 1600, 720, 67},
                                           ScreenCase{"WidePhone", 2340, 1080, 68},
                                           ScreenCase{"Tablet", 2048, 1536, 148}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
