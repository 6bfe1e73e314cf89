// The player's settings beside the sensitivity: the master volume and sound on or off reach the
// listener, the field of view the view's camera, the frame-time read-out shows or hides; each is
// kept in the preferences, read back within range from a damaged file, and forgotten by the
// defaults. And the keyboard's help panels, which shrink to one line and come back with H.
#include <gtest/gtest.h>

#include "engine/audio/Listener.h"
#include "engine/host/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/PlayerSettings.h"
#include "game/ui/HelpPanels.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/GameFixture.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

// Follows player settings from the menu to what they control, and through a restart by way of the
// stored preferences. BuildSettings makes a menu with its controls, a camera and a frame-time
// object, and the next frame lets the menu apply what is stored. After StartAgain a test calls
// BuildSettings again, which also refills the fixture's pointers. The second fixture,
// HelpPanelsTest, works by time and key taps: it runs frames and watches the panel fade and the
// line replace it.
class PlayerSettingsTest : public testing_support::MenuFixture {
 protected:
  void TearDown() override {
    // The volume is set through the class, not on an object of the scene, so it is put back to
    // full for the tests that follow.
    Listener::SetVolume(1.f);
    MenuFixture::TearDown();
  }
  /// The settings menu with the sound and view controls, a view at 65 degrees and a read-out.
  void BuildSettings() {
    LifecycleBatch batch;
    settings = Make("Settings")->Add<SettingsMenu>();
    volume = Element("Volume", {0, 0, 200, 20})->scene_object()->Add<Slider>();
    // The tests expect values such as 100 and 65 back from the sliders, so both ranges must reach
    // 100.
    volume->SetMaxValue(100);
    volume_value = Element("VolumeValue", {0, 30, 60, 20})->scene_object()->Add<Text>();
    sound = Element("Sound", {0, 60, 40, 40})->scene_object()->Add<Toggle>();
    fov = Element("FieldOfView", {0, 110, 200, 20})->scene_object()->Add<Slider>();
    fov->SetMaxValue(100);
    frame_time = Make("FrameTime");
    frame_time_toggle = Element("FrameTimeToggle", {0, 140, 40, 40})->scene_object()->Add<Toggle>();
    camera = Make("View")->Add<Camera>();
    camera->fieldOfView = 65;
    settings->volume_slider = volume;
    settings->volume_value = volume_value;
    settings->sound_toggle = sound;
    settings->fov_slider = fov;
    settings->frame_time_toggle = frame_time_toggle;
    settings->view_camera = camera;
    settings->frame_time = frame_time;
  }
  SettingsMenu* settings = nullptr;
  Slider* volume = nullptr;
  Text* volume_value = nullptr;
  Toggle* sound = nullptr;
  Slider* fov = nullptr;
  SceneObject* frame_time = nullptr;
  Toggle* frame_time_toggle = nullptr;
  Camera* camera = nullptr;
};

TEST_F(PlayerSettingsTest, WithNothingStoredTheMapKeepsItsViewAndTheSoundIsFull) {
  BuildSettings();
  Frames(1);
  EXPECT_FLOAT_EQ(Listener::volume(), 1.f);
  EXPECT_EQ(volume->value(), 100);
  EXPECT_EQ(volume_value->text, "100");
  EXPECT_TRUE(sound->isOn());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 65.f) << "the scene's own";
  EXPECT_EQ(fov->value(), 65);
  EXPECT_TRUE(frame_time->active_self()) << "shown by default, as the map sets it up";
  // Starting up must not store the scene's 65 degrees as if the player had chosen it.
  EXPECT_FALSE(Preferences::Has(PlayerSettings::kFieldOfViewKey));
}

TEST_F(PlayerSettingsTest, ChangesApplyAtOnceAndHoldAfterARestartUntilTheDefaults) {
  BuildSettings();
  Frames(1);
  settings->SetVolume(40);
  EXPECT_FLOAT_EQ(Listener::volume(), 0.4f);
  EXPECT_EQ(volume_value->text, "40");
  settings->SetSoundOn(false);
  EXPECT_FLOAT_EQ(Listener::volume(), 0.f) << "sound off is silence, whatever the volume";
  // The field of view is kept as a whole number, so 85.4 becomes 85.
  settings->SetFieldOfView(85.4f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 85.f);
  settings->SetFrameTime(false);
  EXPECT_FALSE(frame_time->active_self());

  StartAgain();
  // The new camera starts at 65 degrees again, so the 85 expected below can come from nowhere but
  // the preferences.
  BuildSettings();
  Frames(1);
  // Sound off and volume 40 are kept separately: the listener is silent while the slider still
  // shows 40.
  EXPECT_FLOAT_EQ(Listener::volume(), 0.f);
  EXPECT_FALSE(sound->isOn());
  EXPECT_EQ(volume->value(), 40);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 85.f);
  EXPECT_FALSE(frame_time->active_self());
  EXPECT_FALSE(frame_time_toggle->isOn());

  settings->DefaultSettings();
  EXPECT_FLOAT_EQ(Listener::volume(), 1.f);
  EXPECT_TRUE(sound->isOn());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 65.f) << "back to the scene's own";
  EXPECT_TRUE(frame_time->active_self());
  EXPECT_FALSE(Preferences::Has(PlayerSettings::kVolumeKey));
}

TEST_F(PlayerSettingsTest, ADamagedPreferencesFileGivesValuesInRange) {
  struct Case {
    int volume, fov;
    float listener, view;
  };
  // Volume is held to 0..100 and the view to 50..100: 900 gives a listener volume of 1, -20 gives
  // 0, a view of 0 gives 50 and one of 400 gives 100. The third case is in range and passes
  // unchanged, 55 as 0.55.
  for (const Case& c : {Case{900, 0, 1.f, 50.f}, Case{-20, 400, 0.f, 100.f}, Case{55, 72, 0.55f, 72.f}}) {
    SCOPED_TRACE(c.volume);
    Preferences::SetInt(PlayerSettings::kVolumeKey, c.volume);
    Preferences::SetInt(PlayerSettings::kFieldOfViewKey, c.fov);
    Preferences::SetInt(PlayerSettings::kSoundKey, 7);  // any number but 0 is on
    StartAgain();
    BuildSettings();
    Frames(1);
    EXPECT_FLOAT_EQ(Listener::volume(), c.listener);
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.view);
  }
  // Comparisons with NaN are false, so it can slip through a plain range check. The values that
  // must stay are those of the loop's last case, 55 and 72.
  settings->SetVolume(std::nanf(""));
  settings->SetFieldOfView(std::nanf(""));
  EXPECT_FLOAT_EQ(Listener::volume(), 0.55f) << "a value that is no number changes nothing";
  EXPECT_FLOAT_EQ(camera->fieldOfView, 72.f);
}

// Sets up one panel, the one-line hint and a HelpPanels that switches between them.
class HelpPanelsTest : public testing_support::GameFixture {
 protected:
  void Build(bool show_help = true) {
    // The preference is stored before HelpPanels exists, so it is in place when the component
    // starts.
    PlayerSettings::SetShowHelp(show_help);
    BuildManagers(PlatformManager::Control::Pc);
    LifecycleBatch batch;
    keys_panel = Make("KeyboardInfo");
    line = Make("HelpLine");
    line->SetActive(false);
    help = Make("Play")->Add<HelpPanels>();
    help->panels = {keys_panel};
    help->line = line;
    // Two seconds instead of a minute: 60 frames (1 s) fall before the limit and 150 frames (2.5
    // s) after it.
    help->first_minute = 2.f;
  }
  // Build puts no GroupAlpha on the panel, so this counts on HelpPanels having added one; call it
  // after some frames have run.
  float Alpha() const { return keys_panel->Get<GroupAlpha>()->alpha; }
  // Press and release get a frame of their own, so the next Tap counts as a new press.
  void Tap(KeyCode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  SceneObject* keys_panel = nullptr;
  SceneObject* line = nullptr;
  HelpPanels* help = nullptr;
};

TEST_F(HelpPanelsTest, ThePanelsShrinkToOneLineAfterTheFirstMinuteAndHBringsThemBack) {
  Build();
  Frames(60);
  EXPECT_TRUE(help->shown());
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_FALSE(line->active_self());
  Frames(90);  // past the first "minute" of this test
  EXPECT_FALSE(help->shown());
  EXPECT_FLOAT_EQ(Alpha(), 0.f) << "faded out";
  EXPECT_TRUE(line->active_self()) << "\"H: help\" instead";

  Tap(KeyCode::KeyH);
  Frames(30);
  EXPECT_TRUE(help->shown());
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  EXPECT_FALSE(line->active_self());
  // 200 frames are over three seconds, longer than first_minute, so a timer still running would
  // hide the panels here.
  Frames(200);
  EXPECT_TRUE(help->shown()) << "the player chose: no shrinking on their own any more";
  Tap(KeyCode::KeyH);
  // Checked without waiting for the fade: shown() changes with the key press, while the alpha
  // follows over later frames.
  EXPECT_FALSE(help->shown());
}

TEST_F(HelpPanelsTest, WithShowHelpOffTheyStartAsTheLine) {
  Build(false);
  // Two frames are far below the two seconds, so the timer cannot be what hides the panels.
  Frames(2);
  EXPECT_FALSE(help->shown());
  EXPECT_FLOAT_EQ(Alpha(), 0.f);
  EXPECT_TRUE(line->active_self());
}

}  // namespace
