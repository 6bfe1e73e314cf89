// The first map's pause menu carries the settings: a stored look sensitivity reaches the map's
// player on the first frames, the slider and read-out show it, moving the slider turns the view
// faster at once and keeps the value, and the defaults come back.
#include <gtest/gtest.h>

#include "engine/app/SceneManager.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/host/QualitySettings.h"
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

// Loads the shipped map under the keyboard scheme and follows one setting through four places: the
// stored preference, the player's camSpeed, the slider and the read-out. Open finds the GUIManager
// and the player, so whatever should already be stored has to be written before it. The widgets
// are looked up again by path at each use, so the checks see their current state.
class MapSettingsTest : public testing_support::MenuFixture {
 protected:
  void Open() {
    SceneManager::SetControlOverride("Pc");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Sunvale"));
    ASSERT_EQ(ContentLoader::ErrorCount(), 0);
    Frames(3);
    gui = World::FindObjectOfType<GUIManager>();
    player = World::FindObjectOfType<PlayerControllerRigidbody>();
    ASSERT_TRUE(gui && player);
  }
  void TearDown() override {
    // The override is not part of the scene, so it has to be cleared by hand before the next test.
    SceneManager::SetControlOverride("");
    MenuFixture::TearDown();
  }
  GameObject* At(const std::string& path) {
    GameObject* o = scene().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Slider* TheSlider() { return At(kCard + "Slider")->GetComponent<Slider>(); }
  const std::string& Readout() { return At(kCard + "Value")->GetComponent<Text>()->text; }

  // Ends in a slash so that a child's name can be appended; the same string also serves as the
  // path of the card itself.
  static inline const std::string kCard = "HUD/PauseMenu/Settings/";
  GUIManager* gui = nullptr;
  PlayerControllerRigidbody* player = nullptr;
};

TEST_F(MapSettingsTest, AStoredSensitivityReachesThePlayerOnTheFirstFrames) {
  // Written before the map loads, as a choice made on an earlier run would be.
  PlayerPrefs::SetInt("Sensitivity", 7);
  Open();
  EXPECT_FLOAT_EQ(player->camSpeed, 7.f);
  EXPECT_FLOAT_EQ(TheSlider()->value(), 7.f);
  EXPECT_EQ(Readout(), "7");
}

TEST_F(MapSettingsTest, ThePauseMenusSliderAndDefaultsApplyAtOnceAndAreKept) {
  Open();
  // Remembered to show further down that opening the pause menu does not by itself change the
  // speed.
  const float scene_speed = player->camSpeed;
  EXPECT_FALSE(PlayerPrefs::HasKey("Sensitivity")) << "nothing stored until the player chooses";
  gui->Pause();
  ASSERT_TRUE(At(kCard)->active_in_hierarchy()) << "the settings show with the pause menu";
  EXPECT_FLOAT_EQ(player->camSpeed, scene_speed);

  // No frame runs between this and the checks, so the player, the read-out and the store must all
  // change within the call.
  TheSlider()->SetValue(15);
  EXPECT_FLOAT_EQ(player->camSpeed, 15.f);
  EXPECT_EQ(Readout(), "15");
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 15);

  // Moves the quality away as well, since Defaults has to restore both settings.
  QualitySettings::SetQualityLevel(1);
  Button* defaults = At(kCard + "Defaults")->GetComponent<Button>();
  ASSERT_TRUE(defaults && defaults->IsActiveAndEnabled());
  defaults->Press();
  EXPECT_FLOAT_EQ(player->camSpeed, SettingsMenu::kDefaultSensitivity);
  EXPECT_FLOAT_EQ(TheSlider()->value(), SettingsMenu::kDefaultSensitivity);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), SettingsMenu::kDefaultQuality);
  // The default is itself stored, and the literal 10 pins its number where the checks above follow
  // the constant.
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 10);
}

}  // namespace
