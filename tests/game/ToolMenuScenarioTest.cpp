// The first map's tool menu played as a player plays it, with the mouse on the real interface
// under the keyboard scheme: Tab opens the menu with a picture of every spawnable object, the tool
// gun's Weld and Thruster are chosen in it and fired, the save dialog takes a name while the game
// ignores the typing and writes the save file, each picture spawns its object, Escape pauses, and
// the pause menu leaves for the main menu; a car from the spawn menu is entered with E and driven.
// A map is its world and a few lines: a bare ground and sun with the managers, the player, the chase
// camera and the interface placed from their templates plays the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/host/Screen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/gadgets/Thruster.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/scene/GameManager.h"
#include "game/tools/ToolGun.h"
#include "game/ui/GUIManager.h"
#include "game/vehicles/Sitdown.h"
#include "game/vehicles/SitdownHelper.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using namespace game;

namespace {

class ToolMenuScenarioTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(ContentLoader::LoadBuildSettings());
    SceneLoader::SetControlOverride(Control());
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_EQ(ContentLoader::ErrorCount(), 0);
    gui = World::FindFirst<GUIManager>();
    game = World::FindFirst<GameManager>();
    ASSERT_TRUE(gui && game);
    Frames(10);
  }
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    SceneFixture::TearDown();
  }
  virtual void OpenMap() { ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale")); }
  virtual const char* Control() const { return "Pc"; }
  /// A press and release of the left button over the middle of an element.
  void Click(SceneObject* element) {
    ASSERT_TRUE(element && element->active_in_hierarchy()) << (element ? element->name : "nothing");
    Input::FeedMousePosition(element->Get<RectLayout>()->ScreenRect().center());
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(1);
  }
  void Click(const std::string& path) { Click(At(path)); }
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
  /// A frozen copy of a template straight ahead of the tool gun, `metres` away.
  SceneObject* Ahead(const char* name, float metres) {
    Transform* muzzle = game->toolGun->transform();
    SceneObject* o = World::Clone(*TemplateLibrary::Load(name),
                                  muzzle->position() + muzzle->forward() * metres, glm::quat(1, 0, 0, 0));
    o->Get<Rigidbody>()->SetIsKinematic(true);
    return o;
  }
  void Fire() {
    Input::FeedMouseButton(0, true);
    Frames(1);
    Input::FeedMouseButton(0, false);
    Frames(2);
  }
  static constexpr const char* kWindow = "HUD/ToolsMenu/Window";

  GUIManager* gui = nullptr;
  GameManager* game = nullptr;
};

TEST_F(ToolMenuScenarioTest, SpawnBuildSaveAndLeaveFromTheMenus) {
  SceneObject* menu = At("HUD/ToolsMenu");
  Press(KeyCode::Tab);
  ASSERT_TRUE(menu->active_self());
  EXPECT_FALSE(Input::cursor_locked());

  // Every spawnable object has its picture in the menu.
  int pictures = 0;
  for (const Category& c : gui->category)
    for (const Child_Category& sub : c.child_category) {
      ASSERT_EQ(sub.image.size(), sub.objects_test.size()) << sub.name;
      for (size_t i = 0; i < sub.image.size(); ++i, ++pictures)
        EXPECT_NE(sub.image[i]->scene_object()->Get<RawImage>()->texture(), 0u) << sub.objects_test[i].obj;
    }
  EXPECT_GE(pictures, 17);

  // Weld, then Thruster, chosen on the tool gun's page and fired.
  Click(std::string(kWindow) + "/Tabs/TabToolGun");
  Click(std::string(kWindow) + "/Pages/ToolGun/Card/Modes/Weld");
  ASSERT_EQ(game->toolGun->mode, ToolGun::Mode::Weld);
  Press(KeyCode::Tab);
  ASSERT_FALSE(menu->active_self());
  Press(KeyCode::KeyQ);
  ASSERT_TRUE(game->toolGun->IsActiveAndEnabled());
  SceneObject* first = Ahead("SmallCrate", 2.5f);
  Fire();
  first->transform()->SetPosition(first->transform()->position() + glm::vec3(0, 3, 0));
  SceneObject* second = Ahead("Crate", 3.f);
  Fire();
  ASSERT_EQ(first->transform()->parent(), second->transform()) << "welded into the second group";

  Press(KeyCode::Tab);
  Click(std::string(kWindow) + "/Pages/ToolGun/Card/Modes/Thruster");
  EXPECT_EQ(game->toolGun->mode, ToolGun::Mode::Thruster);
  Press(KeyCode::Tab);
  Fire();
  EXPECT_TRUE(second->GetInChildren<Thruster>()) << "a thruster on the group";

  // The save dialog takes the typed name and saves under it.
  Press(KeyCode::Tab);
  Click(std::string(kWindow) + "/Tabs/TabSave");
  Click(std::string(kWindow) + "/Pages/Save/Card/NameField");
  const glm::vec3 standing = game->playerController->transform()->position();
  const KeyCode typed[] = {KeyCode::KeyW, KeyCode::KeyZ, KeyCode::KeyQ, KeyCode::Digit1, KeyCode::Space};
  for (KeyCode k : typed) Input::FeedKey(k, true);  // a keyboard gives keys and text alike
  Input::FeedText("wzq1 ");
  Frames(30);
  for (KeyCode k : typed) Input::FeedKey(k, false);
  Frames(1);
  EXPECT_EQ(gui->file_save_name(), "wzq1 ");
  EXPECT_TRUE(second->GetInChildren<Thruster>()) << "Z undid nothing";
  EXPECT_TRUE(game->toolGun->IsActiveAndEnabled()) << "Q changed no tool";
  EXPECT_LT(glm::distance(game->playerController->transform()->position(), standing), 0.05f) << "W walked nowhere";
  Input::FeedText("fort");
  Frames(1);
  EXPECT_EQ(gui->file_save_name(), "wzq1 fort");
  const std::filesystem::path file = testing_support::SaveFolderIn() / "wzq1 fort.xml";
  std::filesystem::remove(file);
  Click(std::string(kWindow) + "/Pages/Save/Card/SaveButton");
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "saved in the desktop save folder";
  EXPECT_EQ(At(std::string(kWindow) + "/Pages/Save/Card/Notice")->Get<Text>()->text,
            "Saved as \"wzq1 fort\".");
  std::filesystem::remove(file);

  // Each picture spawns one copy of its object.
  Click(std::string(kWindow) + "/Tabs/TabSpawn");
  for (size_t c = 0; c < gui->category.size(); ++c) {
    Click(std::string(kWindow) + "/Pages/Spawn/CategoryList/Tab" + gui->category[c].name);
    for (const Child_Category& sub : gui->category[c].child_category)
      for (size_t i = 0; i < sub.image.size(); ++i) {
        const std::string& name = sub.objects_test[i].obj;
        const int before = Roots(name);
        Click(sub.image[i]->scene_object());
        EXPECT_EQ(Roots(name), before + 1) << name;
      }
  }

  // Escape pauses, and the pause menu leaves the map.
  Press(KeyCode::Escape);
  EXPECT_FALSE(menu->active_self());
  EXPECT_TRUE(At("HUD/PauseMenu")->active_self());
  EXPECT_EQ(Time::scale(), 0);
  Log::ClearRecent();
  Click("HUD/PauseMenu/Panel/LeaveButton");
  EXPECT_EQ(World::Active().name(), "Menu");
  EXPECT_EQ(Time::scale(), 1);
  const auto lines = Log::Recent();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[info] Relakma.Instance Null"), 1) << "no hook in this run";
}

TEST_F(ToolMenuScenarioTest, ACarFromTheSpawnMenuIsEnteredWithEAndDriven) {
  Press(KeyCode::Tab);
  Click(std::string(kWindow) + "/Pages/Spawn/CategoryList/TabSeats and cars");
  const int before = Roots("Car");
  Click(std::string(kWindow) + "/Pages/Spawn/Categories/Seats and cars/Viewport/Content/Cars/PictureButton");
  ASSERT_EQ(Roots("Car"), before + 1);
  SceneObject* car = World::Active().roots().back();
  ASSERT_EQ(car->name, "Car");
  Press(KeyCode::Tab);
  Frames(60);  // it lands in front of the player, whose seat volume it reaches

  auto* seats = World::FindFirst<SitdownHelper>();
  ASSERT_TRUE(seats);
  Press(KeyCode::KeyE);
  ASSERT_TRUE(seats->sit);
  EXPECT_EQ(seats->last_sitdown->scene_object(), car) << "the new car is the nearest seat";
  EXPECT_EQ(gui->controller_type, GUIManager::Controller_Type::Car);

  const glm::vec3 parked = car->transform()->position();
  Input::FeedKey(KeyCode::KeyW, true);
  Frames(120);
  Input::FeedKey(KeyCode::KeyW, false);
  EXPECT_GT(glm::distance(car->transform()->position(), parked), 2.f) << "W drove it";
  Press(KeyCode::KeyE);
  EXPECT_FALSE(seats->sit);
  EXPECT_EQ(gui->controller_type, GUIManager::Controller_Type::Player);
}

// On a touch screen there is no Z: the UNDO button takes back the newest step.
class TouchScenarioTest : public ToolMenuScenarioTest {
 protected:
  const char* Control() const override { return "Mobile"; }
};

TEST_F(TouchScenarioTest, TheUndoButtonTakesBackTheNewestSpawn) {
  Click("HUD/Play/ToolsButton");
  Click(std::string(kWindow) + "/Pages/Spawn/CategoryList/TabSeats and cars");
  const int before = Roots("Car");
  Click(std::string(kWindow) + "/Pages/Spawn/Categories/Seats and cars/Viewport/Content/Cars/PictureButton");
  ASSERT_EQ(Roots("Car"), before + 1);
  Click(std::string(kWindow) + "/CloseButton");
  Click("HUD/Play/UndoButton");
  Frames(1);
  EXPECT_EQ(Roots("Car"), before) << "the car is taken back";
}

// The world of a map, and the map's pieces in one line each.
constexpr const char* kPocketMap = R"({"name": "Pocket", "settings": {"control": "Pc"}, "objects": [
  {"template": "map/Managers"},
  {"template": "map/Player", "position": [0, 1.05, 0]},
  {"name": "Sun", "euler": [50, -35, 0], "components": [{"type": "Light"}]},
  {"name": "Ground", "scale": [40, 1, 40], "components": [{"type": "Model", "fields": {"mesh": "plane", "castShadows": false}}],
   "children": [{"name": "Collider", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider"}]}]},
  {"template": "map/CarCamera"},
  {"template": "map/HUD"}
]})";

class MapFromPiecesTest : public ToolMenuScenarioTest {
 protected:
  void OpenMap() override {
    LifecycleBatch batch;  // the map wakes once it is the active scene
    std::unique_ptr<Scene> map = ContentLoader::LoadSceneText("Pocket", kPocketMap, "Pocket.json");
    ASSERT_TRUE(map);
    World::ReplaceActive(std::move(map));
  }
};

TEST_F(MapFromPiecesTest, ItsToolMenuSpawnsAndItsPauseMenuReachesTheMapsManagers) {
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
  Click("HUD/PauseMenu/Panel/ResumeButton");
  EXPECT_FALSE(At("HUD/PauseMenu")->active_self());
  EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
