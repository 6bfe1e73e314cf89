// The settings menu: the quality level through the drop-down, the look sensitivity shown, given to
// the player and kept under "Sensitivity" across restarts, and the defaults.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/host/GraphicsQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/ui/DropDownMy.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

class SettingsMenuTest : public testing_support::MenuFixture {
 protected:
  /// The settings as the menus lay them out: the menu on an object shown from the start, its
  /// controls on a panel shown later (so the drop-down is created when the panel first shows). The
  /// slider (0..30) starts at 5 and the player's camSpeed at 6, as a scene might set them; the
  /// slider and the drop-down are bound to the menu.
  void BuildSettings() {
    LifecycleBatch batch;
    settings = Make("Settings")->Add<SettingsMenu>();
    panel = Element("Panel", {0, 0, 400, 300})->scene_object();
    panel->SetActive(false);

    Image* face = ImageAt("Quality", {20, 240, 200, 40}, panel);
    face->scene_object()->Add<Button>();
    Element("Caption", {0, 0, 200, 40}, face->scene_object())->scene_object()->Add<Text>();
    Image* list = ImageAt("List", {0, -240, 200, 240}, face->scene_object());
    Image* item = ImageAt("Item", {0, 200, 200, 40}, list->scene_object());
    item->scene_object()->Add<Button>();
    Element("Label", {0, 0, 160, 40}, item->scene_object())->scene_object()->Add<Text>();
    ImageAt("Mark", {170, 10, 20, 20}, item->scene_object());
    dropdown = face->scene_object()->Add<DropDownMy>();
    dropdown->elements = GraphicsQuality::names();
    dropdown->button = item->scene_object()->Get<Button>();
    dropdown->button_parent = list->transform();
    dropdown->scroll_rect = list->transform();
    dropdown->onValueChange.AddListener([this](const ArgValue& v) { settings->SetQualityLevel(std::get<int>(v)); });

    slider = Element("Sensitivity", {20, 180, 200, 20}, panel)->scene_object()->Add<Slider>();
    slider->SetMaxValue(30);
    slider->SetValue(5);
    slider->onValueChanged.AddListener([this](const ArgValue& v) { settings->SetSensitivity(std::get<float>(v)); });
    readout = Element("Value", {230, 180, 60, 20}, panel)->scene_object()->Add<Text>();
    readout->text = "5";

    player = Make("Player")->Add<PlayerControllerRigidbody>();
    player->camSpeed = 6;
    settings->dropdown_graphic = dropdown;
    settings->sensitivity_value = readout;
    settings->sensitivity_slider = slider;
    settings->player_controller = player;
  }
  SettingsMenu* settings = nullptr;
  SceneObject* panel = nullptr;
  DropDownMy* dropdown = nullptr;
  Slider* slider = nullptr;
  Text* readout = nullptr;
  PlayerControllerRigidbody* player = nullptr;
};

TEST_F(SettingsMenuTest, WithNothingStoredTheFirstFrameKeepsTheScenesValues) {
  GraphicsQuality::Set(2);
  BuildSettings();
  Frames(1);
  EXPECT_EQ(slider->value(), 5);
  EXPECT_EQ(readout->text, "5");
  EXPECT_EQ(player->camSpeed, 6);
  EXPECT_FALSE(Preferences::Has("Sensitivity")) << "nothing stored before the player chooses";
  EXPECT_EQ(dropdown->number, 2) << "the field only";

  panel->SetActive(true);  // the drop-down is created now and shows the engine's level
  EXPECT_EQ(dropdown->main_text()->text, GraphicsQuality::names()[2]);
  EXPECT_EQ(GraphicsQuality::index(), 2);
}

TEST_F(SettingsMenuTest, ASensitivityOf7Point9IsShownAppliedAndStoredAs7) {
  BuildSettings();
  Frames(1);
  settings->SetSensitivity(7.9f);
  EXPECT_EQ(readout->text, "7.9");
  EXPECT_FLOAT_EQ(player->camSpeed, 7.9f);
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 7);

  StartAgain();  // the next start reads 7 back: shown, on the slider, and on to the player
  BuildSettings();
  Frames(1);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_EQ(readout->text, "7");
  EXPECT_EQ(player->camSpeed, 7) << "the player plays with it, though the slider's panel is not shown yet";
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 7);

  StartAgain();  // a stored value equal to the slider's own, with the slider shown from the start
  Preferences::SetInt("Sensitivity", 5);
  BuildSettings();
  panel->SetActive(true);
  int changes = 0;
  slider->onValueChanged.AddListener([&changes](const ArgValue&) { ++changes; });
  Frames(1);
  EXPECT_EQ(changes, 0) << "the slider does not move";
  EXPECT_EQ(readout->text, "5");
  EXPECT_EQ(player->camSpeed, 5) << "the player still gets it";

  StartAgain();  // a shown slider moved by the stored value tells its listeners
  Preferences::SetInt("Sensitivity", 12);
  BuildSettings();
  panel->SetActive(true);
  slider->onValueChanged.AddListener([&changes](const ArgValue&) { ++changes; });
  Frames(1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(slider->value(), 12);
  EXPECT_EQ(readout->text, "12");
  EXPECT_EQ(player->camSpeed, 12);
}

TEST_F(SettingsMenuTest, StoredValuesAreTruncatedTowardZero) {
  BuildSettings();
  Frames(1);
  const struct {
    float shown;
    const char* text;
    int stored;
  } cases[] = {{0.99f, "0.99", 0}, {-2.5f, "-2.5", -2}, {12, "12", 12}, {3e9f, "3E+09", INT_MAX}, {-3e9f, "-3E+09", INT_MIN}};
  for (const auto& c : cases) {
    settings->SetSensitivity(c.shown);
    EXPECT_EQ(readout->text, c.text);
    EXPECT_EQ(Preferences::GetInt("Sensitivity"), c.stored) << c.text;
  }
  settings->SetSensitivity(std::nanf(""));
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), INT_MIN) << "a value that is no number is refused";
  EXPECT_EQ(player->camSpeed, -3e9f);
  EXPECT_EQ(LogCount("is ignored", "warning"), 1);
}

TEST_F(SettingsMenuTest, TheDropDownSetsTheQualityAndTheDefaultsComeBack) {
  BuildSettings();
  Frames(1);
  panel->SetActive(true);
  dropdown->ActiveMainPanel();
  dropdown->button_parent->GetChild(1)->scene_object()->Get<Button>()->Press();  // "Low"
  EXPECT_EQ(GraphicsQuality::index(), 1);
  settings->SetSensitivity(3);

  settings->DefaultSettings();
  EXPECT_EQ(GraphicsQuality::index(), 4);
  EXPECT_EQ(dropdown->number, 4);
  EXPECT_EQ(dropdown->main_text()->text, GraphicsQuality::names()[4]);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(readout->text, "10");
  EXPECT_EQ(player->camSpeed, 10);
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 10);
  Restart();
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 10) << "stored, not just held";
}

}  // namespace
