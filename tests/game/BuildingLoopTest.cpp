// The game's whole loop as a player plays it on the keyboard scheme, from the start-up scene: the
// menu opens an empty Sunvale, two crates come from the spawn menu's pictures, the tool gun's Weld
// and Thruster modes chosen in the tool menu weld them and fit a thruster, the save dialog saves
// the build under a typed name, the pause menu leaves for the main menu (asking for an
// interstitial), and the saves list brings the welded crates back with their thruster.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/SceneLoader.h"
#include "engine/host/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/gadgets/Thruster.h"
#include "game/scene/GameManager.h"
#include "game/tools/ToolGun.h"
#include "game/ui/GUIManager.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

class BuildingLoopTest : public testing_support::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SceneLoader::SetControlOverride("Pc");
    Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    MenuFixture::TearDown();
  }
  /// Presses a shown button, as a click on it does.
  void Press(SceneObject* o) {
    ASSERT_TRUE(o);
    Button* b = o->Get<Button>();
    ASSERT_TRUE(b && b->IsActiveAndEnabled()) << o->name << " is not shown";
    b->Press();
    Frames(1);
  }
  void Press(const std::string& path) { Press(At(path)); }
  /// A press and release of the left button over the middle of a shown element.
  void Click(const std::string& path) {
    SceneObject* o = At(path);
    ASSERT_TRUE(o && o->active_in_hierarchy()) << path;
    Input::FeedMousePosition(o->Get<RectLayout>()->ScreenRect().center());
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
  }
  void Key(KeyCode key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
  }
  void Fire() {
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(2);
  }
  /// The spawn menu's picture button of a template.
  SceneObject* PictureOf(GUIManager& gui, const std::string& name) {
    for (const Category& c : gui.category)
      for (const Child_Category& sub : c.child_category)
        for (size_t i = 0; i < sub.objects_test.size() && i < sub.image.size(); ++i)
          if (sub.objects_test[i].obj == name) return sub.image[i]->scene_object();
    ADD_FAILURE() << "no picture of " << name;
    return nullptr;
  }
  /// The newest top-level object of that name (spawns are added last).
  SceneObject* Newest(const std::string& name) {
    const auto& roots = scene().roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
      if ((*it)->name == name) return *it;
    return nullptr;
  }
  /// Holds a spawned prop still, `metres` straight ahead of the tool gun, so its ray meets it.
  void Ahead(SceneObject* o, GameManager& game, float metres) {
    Transform* muzzle = game.toolGun->transform();
    o->Get<Rigidbody>()->SetIsKinematic(true);
    o->transform()->SetPosition(muzzle->position() + muzzle->forward() * metres);
    Frames(1);
  }
  static inline const std::string kHome = "Canvas/Screens/Main/Home/";
  static inline const std::string kWindow = "HUD/ToolsMenu/Window/";
};

TEST_F(BuildingLoopTest, ABuildMadeWithTheMenusIsSavedLeftAndLoadedBack) {
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Startup"));
  Frames(400);  // the preview takes six seconds
  ASSERT_EQ(ActiveName(), "Menu");
  Press(kHome + "Play");
  Press("Canvas/Screens/Maps/Panel/Sunvale/Play");
  Frames(3);
  ASSERT_EQ(ActiveName(), "Sunvale");
  auto* gui = World::FindFirst<GUIManager>();
  auto* game = World::FindFirst<GameManager>();
  ASSERT_TRUE(gui && game && game->toolGun);

  // Two crates from the spawn menu's pictures.
  Key(KeyCode::Tab);
  ASSERT_TRUE(gui->toolsMenu->active_self());
  SceneObject* const map_small = Newest("SmallCrate");
  Press(PictureOf(*gui, "SmallCrate"));
  SceneObject* first = Newest("SmallCrate");
  Press(PictureOf(*gui, "Crate"));
  SceneObject* second = Newest("Crate");
  ASSERT_TRUE(first && second);
  ASSERT_NE(first, map_small) << "a new crate was spawned";

  // Weld, then Thruster, chosen in the tool menu's tool-gun page.
  Press(kWindow + "Tabs/TabToolGun");
  Press(kWindow + "Pages/ToolGun/Card/Modes/Weld");
  ASSERT_EQ(game->toolGun->mode, ToolGun::Mode::Weld);
  Key(KeyCode::Tab);
  Key(KeyCode::KeyQ);
  ASSERT_TRUE(game->toolGun->IsActiveAndEnabled());
  Ahead(second, *game, 3.f);
  second->transform()->SetPosition(second->transform()->position() + glm::vec3(0, 6, 0));  // out of the ray
  Ahead(first, *game, 2.5f);
  Fire();
  first->transform()->SetPosition(first->transform()->position() + glm::vec3(0, 3, 0));
  Ahead(second, *game, 3.f);
  Fire();
  ASSERT_EQ(first->transform()->parent(), second->transform()) << "welded into the second group";
  Key(KeyCode::Tab);
  Press(kWindow + "Pages/ToolGun/Card/Modes/Thruster");
  Key(KeyCode::Tab);
  Fire();
  ASSERT_TRUE(second->GetInChildren<Thruster>()) << "a thruster on the group";
  const glm::vec3 built_at = second->transform()->position();

  // Saved under a typed name.
  Key(KeyCode::Tab);
  Press(kWindow + "Tabs/TabSave");
  Click(kWindow + "Pages/Save/Card/NameField");
  Input::FeedText("Rocket");
  Frames(1);
  Click(kWindow + "Pages/Save/Card/SaveButton");
  EXPECT_EQ(At(kWindow + "Pages/Save/Card/Notice")->Get<Text>()->text, "Saved as \"Rocket\".");
  EXPECT_TRUE(std::filesystem::is_regular_file(SaveFolder() / "Rocket.xml"));

  // Left through the pause menu, with an interstitial asked for by the start-up scene's hook.
  Key(KeyCode::Tab);
  Key(KeyCode::Escape);
  const int asked = LogCount("ShowInterstitial");
  Press("HUD/PauseMenu/Panel/LeaveButton");
  Frames(1);
  ASSERT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(LogCount("ShowInterstitial"), asked + 1);

  // The saves list opens the save, and the build is there again.
  Press(kHome + "Saves");
  SceneObject* entry = At("Canvas/Screens/Saves/Panel/List/Viewport/Content/Entry");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetInChildren<Text>()->text, "Rocket");
  Press(entry);
  Frames(3);
  ASSERT_EQ(ActiveName(), "Sunvale");
  int builds = 0;
  for (SceneObject* root : scene().roots()) {
    if (root->name != "Crate" || !root->transform()->Find("SmallCrate")) continue;
    ++builds;
    EXPECT_TRUE(root->GetInChildren<Thruster>()) << "the thruster came back on its group";
    EXPECT_LT(glm::distance(root->transform()->position(), built_at), 0.25f) << "where it was built";
  }
  EXPECT_EQ(builds, 1) << "the welded crates, once";
}

}  // namespace
