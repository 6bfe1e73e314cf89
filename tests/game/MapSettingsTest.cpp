// The first map's pause menu carries the settings: a stored look sensitivity reaches the map's
// player on the first frames, the slider and read-out show it, moving the slider turns the view
// faster at once and keeps the value, and the defaults come back.
#include <gtest/gtest.h>

#include "engine/app/SceneLoader.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/host/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/ui/GUIManager.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

// Loads the map with the keyboard scheme and checks that the player's look speed, the slider, its
// read-out and the stored preference agree. Each test calls Open itself instead of relying on
// SetUp, so a preference can be stored before the scene loads. The scratch data folder from the
// base fixture keeps one test's stored values from reaching the next.
class MapSettingsTest : public testing_support::MenuFixture {
 protected:
  void Open() {
    SceneLoader::SetControlOverride("Pc");
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
    ASSERT_EQ(ContentLoader::ErrorCount(), 0);
    Frames(3);
    gui = World::FindFirst<GUIManager>();
    player = World::FindFirst<PlayerControllerRigidbody>();
    ASSERT_TRUE(gui && player);
  }
  // The control override outlives the scene, so it is cleared here or later tests would load their
  // maps with the keyboard scheme.
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    MenuFixture::TearDown();
  }
  Slider* TheSlider() { return At(kCard + "Slider")->Get<Slider>(); }
  const std::string& Readout() { return At(kCard + "Value")->Get<Text>()->text; }

  static inline const std::string kCard = "HUD/PauseMenu/Settings/";
  // Both are null until Open has found them in the loaded scene, which owns them.
  GUIManager* gui = nullptr;
  PlayerControllerRigidbody* player = nullptr;
};

TEST_F(MapSettingsTest, AStoredSensitivityReachesThePlayerOnTheFirstFrames) {
  Preferences::SetInt("Sensitivity", 7);
  Open();
  EXPECT_FLOAT_EQ(player->camSpeed, 7.f);
  EXPECT_FLOAT_EQ(TheSlider()->value(), 7.f);
  EXPECT_EQ(Readout(), "7");
}

TEST_F(MapSettingsTest, ThePauseMenusSliderAndDefaultsApplyAtOnceAndAreKept) {
  Open();
  // Kept to show that merely opening the pause menu leaves the player's speed as the scene set it.
  const float scene_speed = player->camSpeed;
  EXPECT_FALSE(Preferences::Has("Sensitivity")) << "nothing stored until the player chooses";
  gui->Pause();
  ASSERT_TRUE(At(kCard)->active_in_hierarchy()) << "the settings show with the pause menu";
  EXPECT_FLOAT_EQ(player->camSpeed, scene_speed);

  TheSlider()->SetValue(15);
  EXPECT_FLOAT_EQ(player->camSpeed, 15.f);
  EXPECT_EQ(Readout(), "15");
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 15);

  GraphicsQuality::Set(1);
  Button* defaults = At(kCard + "Defaults")->Get<Button>();
  ASSERT_TRUE(defaults && defaults->IsActiveAndEnabled());
  defaults->Press();
  EXPECT_FLOAT_EQ(player->camSpeed, SettingsMenu::kDefaultSensitivity);
  EXPECT_FLOAT_EQ(TheSlider()->value(), SettingsMenu::kDefaultSensitivity);
  EXPECT_EQ(GraphicsQuality::index(), SettingsMenu::kDefaultQuality);
  // A literal on purpose: the checks above follow kDefaultSensitivity if it changes, while this
  // one pins the stored number.
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 10);
}

}  // namespace
