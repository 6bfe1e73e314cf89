// A map is its world and a few lines: a bare ground and sun with the managers, the player, the
// chase camera and the interface placed from their templates loads without a content error, and
// its interface works: Tab opens the tool menu with the spawn menu's pictures, a picture spawns
// its object in front of the player, and the pause menu's buttons reach the map's managers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/ContentLoader.h"
#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/scene/GameManager.h"
#include "game/ui/GUIManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

constexpr const char* kPocket = R"({"name": "Pocket", "settings": {"control": "Pc"}, "objects": [
  {"template": "map/Managers"},
  {"template": "map/Player", "position": [0, 1.05, 0]},
  {"name": "Sun", "euler": [50, -35, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [40, 1, 40], "components": [{"type": "Model", "fields": {"mesh": "plane", "castShadows": false}}],
   "children": [{"name": "Collider", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider"}]}]},
  {"template": "map/CarCamera"},
  {"template": "map/HUD"}
]})";

class MapFromPiecesTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(ContentLoader::LoadBuildSettings());
    {
      LifecycleBatch batch;  // the map wakes once it is the active scene
      std::unique_ptr<Scene> map = ContentLoader::LoadSceneText("Pocket", kPocket, "Pocket.json");
      ASSERT_TRUE(map);
      World::ReplaceActive(std::move(map));
    }
    ASSERT_EQ(ContentLoader::ErrorCount(), 0);
    Frames(10);
  }
  SceneObject* At(const std::string& path) {
    SceneObject* o = scene().FindPath(path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  void Click(SceneObject* element) {
    ASSERT_TRUE(element && element->active_in_hierarchy()) << (element ? element->name : "nothing");
    Input::FeedMousePosition(element->Get<RectLayout>()->ScreenRect().center());
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
  }
  void Press(KeyCode key) {
    Input::FeedKey(key, true);
    Frames(1);
    Input::FeedKey(key, false);
    Frames(1);
  }
  int Roots(const std::string& name) const {
    const auto& roots = World::Active().roots();
    return int(std::count_if(roots.begin(), roots.end(), [&](SceneObject* o) { return o->name == name; }));
  }
};

TEST_F(MapFromPiecesTest, TheInterfaceOfAMapMadeOfItsWorldAndTheMapPiecesWorks) {
  auto* gui = World::FindFirst<GUIManager>();
  auto* game = World::FindFirst<GameManager>();
  ASSERT_TRUE(gui && game);
  EXPECT_EQ(game->playerController.Get(), At("Player")->Get<PlayerControllerRigidbody>());
  EXPECT_EQ(gui->toolsMenu.Get(), At("HUD/ToolsMenu"));

  Press(KeyCode::Tab);
  ASSERT_TRUE(At("HUD/ToolsMenu")->active_self());
  ASSERT_FALSE(gui->category.empty());
  const Child_Category& first = gui->category.front().child_category.front();
  ASSERT_EQ(first.image.size(), first.objects_test.size());
  const std::string& name = first.objects_test.front().obj;
  const int before = Roots(name);
  Click(first.image.front()->scene_object());
  EXPECT_EQ(Roots(name), before + 1) << "a click on " << name << "'s picture spawns one";
  Press(KeyCode::Tab);
  EXPECT_FALSE(At("HUD/ToolsMenu")->active_self());

  Press(KeyCode::Escape);
  ASSERT_TRUE(At("HUD/PauseMenu")->active_self());
  EXPECT_EQ(Time::scale(), 0);
  Click(At("HUD/PauseMenu/Panel/ResumeButton"));
  EXPECT_FALSE(At("HUD/PauseMenu")->active_self());
  EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
