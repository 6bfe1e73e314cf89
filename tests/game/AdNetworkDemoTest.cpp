// The ad network's test panel: permissions when it is created, its set-up from the toggles, and
// one log line for each report of the network, as the local network plays them.
#include <gtest/gtest.h>

#include "engine/services/AdvertisingSettings.h"
#include "engine/services/LocalAdNetworkSdk.h"
#include "engine/services/PlaceholderAd.h"
#include "engine/ui/Toggle.h"
#include "game/startup/AdNetworkDemo.h"
#include "tests/game/StartupFixture.h"

using namespace engine;
using namespace game;

namespace {

// Drives the ad panel against the local network SDK and checks what reaches the SDK's records and
// the log. MakePanel builds the panel with its toggles, Ready initialises it and gives the network
// 60 frames to load, and WatchCard lets a shown card run out. The tests reach the SDK through one
// accessor, so an answer or outcome that a test changes has to be set before the panel step that
// depends on it.
class AdNetworkDemoTest : public testing_support::StartupFixture {
 protected:
  static LocalAdNetworkSdk& Network() { return LocalAdNetworkSdk::Get(); }
  /// The panel with its three toggles set.
  void MakePanel(bool logging, bool testing, bool confirm, std::string key = "") {
    // The batch spans the whole function, so the key and all three toggles are assigned before it
    // ends.
    LifecycleBatch batch;
    SceneObject* panel_object = Make("AdsPanel");
    panel = panel_object->Add<AdNetworkDemo>();
    panel->appKey = std::move(key);
    // Each pair holds the address of a panel field and the state wanted, so one loop body can make
    // the toggle and store it through the pointer.
    for (auto [field, on] : {std::pair{&panel->LoggingToggle, logging}, {&panel->TestingToggle, testing},
                             {&panel->ConfirmToggle, confirm}}) {
      Toggle* toggle = Make("Toggle", panel_object)->Add<Toggle>();
      // Set without notifying, so that building the panel does not count as somebody flipping the
      // toggle.
      toggle->SetIsOnWithoutNotify(on);
      *field = toggle;
    }
  }
  /// Initialises the panel and lets the network load.
  void Ready() {
    panel->Init();
    Frames(60);
  }
  /// Runs a card to its end.
  void WatchCard() { Frames(static_cast<int>(Network().card_seconds * 60) + 2); }
  static std::vector<std::string> Lines(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }
  // Adds up the log counts of all the given lines: four different lines logged once each give 4.
  static int Count(const std::vector<std::string>& lines) {
    int found = 0;
    for (const std::string& l : lines) found += LogCount(l);
    return found;
  }
  Ref<AdNetworkDemo> panel;
};

TEST_F(AdNetworkDemoTest, CreatedItAsksForPermissionsAndLogsTheAnswers) {
  MakePanel(false, false, false);
  EXPECT_EQ(LogCount("WRITE_EXTERNAL_STORAGE permission granted"), 1);
  EXPECT_EQ(LogCount("ACCESS_COARSE_LOCATION permission granted"), 1);
  // Changed before the second panel is made, because the requests go out at creation. Both -1 and
  // 2 have to come out as refused.
  Network().write_storage_answer = -1;
  Network().coarse_location_answer = 2;
  MakePanel(false, false, false);
  EXPECT_EQ(LogCount("WRITE_EXTERNAL_STORAGE permission grant refused"), 1);
  EXPECT_EQ(LogCount("ACCESS_COARSE_LOCATION permission grant refused"), 1);
}

class AdNetworkDemoInitTest : public AdNetworkDemoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdNetworkDemoInitTest, FollowsTheTogglesAndStartsTheNetworkWithItsKinds) {
  const bool on = GetParam();
  MakePanel(on, on, on);
  panel->Init();
  // The records are compared as a whole, so their order counts too. With the toggles on there are
  // 2 + 3 + 6 = 11 lines, with them off 2 + 6 = 8.
  std::vector<std::string> expected = {"permissions requested; answers: external storage 0, coarse location 0",
                                       "user profile: sample-player-0001, age 25"};
  if (on) expected.insert(expected.end(), {"logging on", "test mode on", "confirmed kinds 2"});
  // The listeners come ahead of the initialise call, so no load report can arrive before there is
  // one to hear it.
  expected.insert(expected.end(), {"banner listener set", "interstitial listener set", "skippable video listener set",
                                   "rewarded video listener set", "external storage permission check off",
                                   "initialise with the key ending abcdef, kinds 135"});
  EXPECT_EQ(Network().records(), expected);
  EXPECT_EQ(Network().logging(), on);
  EXPECT_EQ(Network().testing(), on);
  EXPECT_EQ(Network().confirmed_kinds(), on ? 2 : 0);
  EXPECT_FALSE(Network().storage_permission_check());
  EXPECT_EQ(Network().profile().occupation, AdOccupation::Work);
}

// Names the two runs On and Off in place of an index, so a failure tells which toggle state it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Toggles, AdNetworkDemoInitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

TEST_F(AdNetworkDemoTest, TheKeyComesWithTheBuildUnlessTheSceneSetsOne) {
  MakePanel(false, false, false);
  EXPECT_EQ(panel->appKey, AdvertisingSettings::Get().app_key);
  MakePanel(false, false, false, "not a key");
  EXPECT_EQ(panel->appKey, "not a key");
  // The panel keeps a malformed key as it is; the refusal comes from the network at Init, and
  // after the 60 frames nothing has loaded.
  Ready();
  EXPECT_EQ(Network().records().back(), "initialise refused: the application key is not 48 hexadecimal digits");
  EXPECT_EQ(Network().loaded_kinds(), 0);
  EXPECT_EQ(LogCount("Interstitial loaded"), 0);
}

TEST_F(AdNetworkDemoTest, EachReportOfTheNetworkIsOneLogLine) {
  MakePanel(false, false, false);
  Ready();
  EXPECT_EQ(Count(Lines({"Banner loaded", "Interstitial loaded", "Skippable Video loaded", "Rewarded Video loaded"})), 4);

  struct Case {
    void (AdNetworkDemo::*button)();
    std::vector<std::string> lines;
  };
  // In the last case both kinds are loaded, and the combined button is expected to prefer the
  // interstitial.
  const Case cases[] = {
      {&AdNetworkDemo::showInterstitial, {"Interstitial opened", "Interstitial closed"}},
      {&AdNetworkDemo::showSkippableVideo, {"Skippable Video opened", "Skippable Video finished", "Skippable Video closed"}},
      {&AdNetworkDemo::showRewardedVideo, {"Rewarded Video opened", "Rewarded Video Reward: 10 coins", "Rewarded Video closed"}},
      {&AdNetworkDemo::showInterstitialOrVideo, {"Interstitial opened", "Interstitial closed"}},
  };
  for (const Case& c : cases) {
    // Cleared for each case because the first and the last expect the same two lines, each exactly
    // once.
    Log::ClearRecent();
    (panel.Get()->*c.button)();
    Frames(1);
    EXPECT_TRUE(Network().card());
    WatchCard();
    EXPECT_FALSE(Network().card());
    for (const std::string& line : c.lines) EXPECT_EQ(LogCount(line), 1) << line;
  }

  Log::ClearRecent();
  panel->showBanner();
  Frames(1);
  EXPECT_EQ(LogCount("Banner opened"), 1);
  ASSERT_TRUE(Network().banner());
  panel->hideBanner();
  Frames(1);
  EXPECT_FALSE(Network().banner());
}

TEST_F(AdNetworkDemoTest, AVideoClosedEarlyIsNotFinished) {
  MakePanel(false, false, false);
  Ready();
  panel->showRewardedVideo();
  Frames(1);
  // One frame after opening, the card is still short of its full time, so closing it must log the
  // close without the reward.
  Network().card()->Close();
  EXPECT_EQ(LogCount("Rewarded Video closed"), 1);
  EXPECT_EQ(LogCount("Rewarded Video Reward: 10 coins"), 0);
}

TEST_F(AdNetworkDemoTest, AFailedLoadIsReportedAndNothingShows) {
  Network().init_outcome = LocalInitOutcome::Failure;
  MakePanel(false, false, false);
  Ready();
  EXPECT_EQ(Count(Lines({"Banner failed", "Interstitial failed", "Skippable Video failed", "Rewarded Video failed"})), 4);
  panel->showInterstitial();
  panel->showBanner();
  Frames(1);
  EXPECT_FALSE(Network().card());
  EXPECT_FALSE(Network().banner());
}

TEST_F(AdNetworkDemoTest, AGonePanelHearsNothingMore) {
  MakePanel(false, false, false);
  Ready();
  panel->showInterstitial();
  Frames(1);
  World::Destroy(panel->scene_object());
  Frames(1);
  // Makes sure the panel is gone before the card's remaining time runs, so the close that follows
  // happens with nobody left to log it.
  ASSERT_FALSE(panel);
  WatchCard();
  EXPECT_FALSE(Network().card());
  EXPECT_EQ(LogCount("Interstitial closed"), 0) << "the network stopped reporting to the destroyed panel";
}

}  // namespace
