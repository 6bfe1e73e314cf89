// The first map's interface at the screens it meets, a desktop window, a wide phone and a 4:3
// tablet: the touch controls on foot (the number buttons shown too) and while driving lie on screen without covering each other,
// and the tool menu's window and the pause menu's two columns fit the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/host/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHooks.h"
#include "engine/ui/RectLayout.h"
#include "game/ui/GUIManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

struct ScreenCase {
  const char* name;
  int width, height;
};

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
  /// Every shown button and held control under these groups: on screen, and none covering another.
  void ExpectControlsApart(const std::vector<std::string>& groups) {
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
    ASSERT_GE(controls.size(), 3u);
    for (size_t i = 0; i < controls.size(); ++i) {
      ExpectOnScreen(controls[i].second, controls[i].first);
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const UiRect overlap = controls[i].second.Intersect(controls[j].second);
        EXPECT_LT(overlap.width * overlap.height, 1.f) << controls[i].first << " covers " << controls[j].first;
      }
    }
  }
  GUIManager* gui = nullptr;
};

TEST_P(MapLayoutTest, TheTouchControlsLieOnScreenApartOnFootAndWhileDriving) {
  Open("Mobile");
  ExpectControlsApart({"HUD/Play", "HUD/Always"});
  scene().FindPath("HUD/Play/NumbersToggle")->Get<Button>()->Press();  // the number buttons too
  Frames(1);
  ASSERT_TRUE(scene().FindPath("HUD/Play/Numbers/Button1")->active_in_hierarchy());
  ExpectControlsApart({"HUD/Play", "HUD/Always"});
  gui->ChangeController(GUIManager::Controller_Type::Car);
  Frames(1);
  ExpectControlsApart({"HUD/Car", "HUD/Always"});
}

TEST_P(MapLayoutTest, TheToolMenuAndThePauseMenuFitTheScreen) {
  for (const char* scheme : {"Pc", "Mobile"}) {
    SCOPED_TRACE(scheme);
    Open(scheme);
    gui->ActiveToolMenu(true);
    Frames(1);
    ExpectOnScreen(RectOf("HUD/ToolsMenu/Window"), "the tool menu's window");
    gui->Pause();
    Frames(1);
    const UiRect panel = RectOf("HUD/PauseMenu/Panel"), card = RectOf("HUD/PauseMenu/Settings");
    ExpectOnScreen(panel, "the pause column");
    ExpectOnScreen(card, "the settings card");
    EXPECT_LE(panel.max().x, card.x) << "side by side, not overlapping";
    EXPECT_FLOAT_EQ(panel.max().y, card.max().y) << "their tops in line";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MapLayoutTest,
                         ::testing::Values(ScreenCase{"Desktop", 1280, 720}, ScreenCase{"WidePhone", 2340, 1080},
                                           ScreenCase{"Tablet", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
