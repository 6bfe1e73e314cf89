// Interstitials on leaving a map (with and without a hook), the placeholder card they show, and
// the general mediation wrapper: nothing before Init, banners replaced, only the latest rewarded
// callback subscribed.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/services/LocalAdManager.h"
#include "engine/services/PlaceholderAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/startup/MediationAds.h"
#include "game/startup/Relakma.h"
#include "tests/game/StartupFixture.h"

using namespace engine;
using namespace game;

namespace {

// Follows interstitial requests from a scene change to the placeholder card, then exercises the
// mediation wrapper on the same local SDK. StartGame goes from the start-up scene to the menu and
// insists on a ready manager, LeaveMap replays the steps of leaving a map, and Card finds the
// full-screen ad if one is up. The checks combine the game's log, the SDK's records and the
// placeholder objects in the world. The derived fixture adds the wrapper but leaves Init to each
// test.
class AdvertisingHooksTest : public testing_support::StartupFixture {
 protected:
  /// From the start-up scene to the menu, with the hook's manager initialised.
  void StartGame() {
    BuildStartup();
    gate->LoadMenu();
    Frames(60);
    ASSERT_EQ(ActiveName(), "Menu");
    ASSERT_TRUE(Sdk().managers().at(0)->ready());
  }
  /// What leaving a map does: normal time, the menu's build index, then the interstitial.
  static void LeaveMap() {
    Time::SetScale(1);
    SceneLoader::LoadScene(1);
    // Asked for in the same frame as the load, before the menu has become active, so the card has
    // to outlive the scene switch.
    Relakma::AskForInterstitial();
  }
  static PlaceholderAd* Card() {
    // Banner strips are PlaceholderAd objects too, so the kind is checked; with strips alone, or
    // nothing at all, the result is null.
    for (PlaceholderAd* ad : World::FindAll<PlaceholderAd>())
      if (ad->is_card()) return ad;
    return nullptr;
  }
  // Needs a manager to exist already, for instance after StartGame or the wrapper's Init.
  static LocalAdManager& Manager() { return *Sdk().managers().at(0); }
};

TEST_F(AdvertisingHooksTest, LeavingAMapTwiceAsksForTwoInterstitials) {
  StartGame();
  for (int visit = 1; visit <= 2; ++visit) {
    SceneLoader::LoadScene("Sunvale");
    Frames(30);
    LeaveMap();
    Frames(1);
    EXPECT_EQ(ActiveName(), "Menu");
    EXPECT_EQ(LogCount("ShowInterstitial"), visit);
    ASSERT_TRUE(Card()) << "the interstitial shows over the menu it was asked for on the way to";
    // Being in the persistent scene is what carries the card through the change to the menu.
    EXPECT_EQ(Card()->scene_object()->scene(), &World::Persistent());
    // Seconds become frames at 60 a second, with two to spare for the cast rounding down and for
    // the closing itself: 5 seconds would give 302 frames.
    Frames(static_cast<int>(Sdk().card_seconds * 60) + 2);
    EXPECT_FALSE(Card()) << "the card closes by itself after its seconds";
  }
  EXPECT_EQ(Manager().shown_count(), 2);
  EXPECT_EQ(Records("manager sandbox-local-manager: Interstitial closed"), 2);
}

TEST_F(AdvertisingHooksTest, TwoRequestsInOneBreathReachTheSdkWhichShowsOne) {
  StartGame();
  // No frame runs between the two calls, so the first card cannot have timed out when the second
  // request arrives.
  LeaveMap();
  LeaveMap();
  EXPECT_EQ(LogCount("ShowInterstitial"), 2) << "no frequency limit in the game";
  EXPECT_EQ(Records("manager sandbox-local-manager: show Interstitial"), 2);
  EXPECT_EQ(Manager().shown_count(), 1) << "the second meets the first card on screen";
}

TEST_F(AdvertisingHooksTest, WithoutAHookLeavingStillLoadsTheMenuAndSaysSo) {
  scene().build_index = 2;
  LeaveMap();
  Frames(1);
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(LogCount("Relakma.Instance Null"), 1);
  EXPECT_EQ(LogCount("ShowInterstitial"), 0);
  EXPECT_TRUE(Sdk().records().empty()) << "nobody asked the SDK for anything";
}

TEST_F(AdvertisingHooksTest, AHookWithoutAManagerOnlyWritesItsLine) {
  scene().build_index = 2;  // a hook outside the start-up scene never builds one
  {
    LifecycleBatch batch;
    hook = Make("Relakma")->Add<Relakma>();
  }
  Frames(1);
  Relakma::AskForInterstitial();
  EXPECT_EQ(LogCount("ShowInterstitial"), 1);
  EXPECT_EQ(LogCount("Relakma.Instance Null"), 0);
  EXPECT_FALSE(Card());
}

TEST_F(AdvertisingHooksTest, BeforeTheSdkIsReadyTheRequestIsLoggedAndNothingShows) {
  // Set before the start-up scene is built, since its manager begins initialising from there; no
  // number of frames then makes it ready.
  Sdk().init_outcome = LocalInitOutcome::Never;
  BuildStartup();
  Frames(1);
  Relakma::AskForInterstitial();
  EXPECT_EQ(LogCount("ShowInterstitial"), 1);
  EXPECT_EQ(Records("manager sandbox-local-manager: show Interstitial refused: not initialised yet"), 1);
  Frames(1);
  EXPECT_FALSE(Card());
}

TEST_F(AdvertisingHooksTest, TheCardCoversTheScreenAndItsCloseButtonEndsItEarly) {
  StartGame();
  Relakma::AskForInterstitial();
  Frames(1);
  PlaceholderAd* card = Card();
  ASSERT_TRUE(card);
  auto* canvas = card->scene_object()->Get<Canvas>();
  ASSERT_TRUE(canvas);
  for (Canvas* other : World::FindAll<Canvas>()) {
    if (other != canvas) {
      EXPECT_GT(canvas->drawOrder, other->drawOrder) << "drawn over every other interface";
    }
  }
  // Time left on the card shows that the close below comes from the button and not from the card
  // running out.
  EXPECT_GT(card->seconds_left(), 0);
  auto* close = card->scene_object()->GetInChildren<Button>();
  ASSERT_TRUE(close);
  close->Press();
  Frames(1);
  EXPECT_FALSE(Card());
  EXPECT_EQ(Records("manager sandbox-local-manager: Interstitial closed"), 1);
}

class MediationAdsTest : public AdvertisingHooksTest {
 protected:
  // The base set-up has to run first; the wrapper is then added in a batch that ends with this
  // function, so tests find it created but not initialised.
  void SetUp() override {
    AdvertisingHooksTest::SetUp();
    LifecycleBatch batch;
    ads = Make("Ads")->Add<MediationAds>();
  }
  Ref<MediationAds> ads;
};

TEST_F(MediationAdsTest, NothingHappensBeforeInit) {
  Frames(1);
  EXPECT_TRUE(Sdk().events_on_main_thread()) << "set before its first frame";
  EXPECT_EQ(MediationAds::instance(), ads);
  EXPECT_EQ(ads->scene_object()->scene(), &World::Persistent());
  int calls = 0;
  // These four calls are made with no manager, and they must return without building one or
  // keeping anything for later.
  ads->ShowBanner(BannerPosition::TopCenter);
  ads->ShowInterstitial();
  ads->ShowRewarded(Callback([&] { ++calls; }));
  ads->HideBanner();
  EXPECT_FALSE(MediationAds::_manager());
  EXPECT_FALSE(MediationAds::_lastAdView());
  EXPECT_FALSE(MediationAds::_lastAction()) << "not even the callback is kept";
  EXPECT_EQ(Sdk().records().size(), 1u) << "only the main-thread option reached the SDK";
}

TEST_F(MediationAdsTest, ShowRewardedTwiceLeavesOnlyTheSecondSubscribed) {
  ads->Init();
  // Gives the manager time to become ready and load; a rewarded ad asked for at once might have
  // nothing to show.
  Frames(60);
  int first = 0, second = 0;
  // Kept as named constants so the subscribed handler can be compared with them below.
  const Callback a([&] { ++first; });
  const Callback b([&] { ++second; });
  ads->ShowRewarded(a);
  Frames(static_cast<int>(Sdk().card_seconds * 60) + 2);  // watched to its end
  EXPECT_EQ(first, 1);
  ads->ShowRewarded(b);
  // The second call has to drop the first callback before subscribing its own. If both stayed, the
  // list would hold 2 and the next reward would raise first to 2.
  ASSERT_EQ(Manager().rewarded_handlers().size(), 1u);
  EXPECT_TRUE(Manager().rewarded_handlers()[0] == b);
  EXPECT_TRUE(MediationAds::_lastAction() == b);
  Frames(static_cast<int>(Sdk().card_seconds * 60) + 2);
  EXPECT_EQ(first, 1) << "the first callback is no longer subscribed";
  EXPECT_EQ(second, 1);
}

TEST_F(MediationAdsTest, ARewardedAdClosedEarlyRewardsNobody) {
  ads->Init();
  Frames(60);
  int calls = 0;
  ads->ShowRewarded(Callback([&] { ++calls; }));
  Frames(1);
  ASSERT_TRUE(Card());
  // Closed after a single frame, short of its full time, so the close is recorded as early and the
  // callback stays at 0 calls.
  Card()->Close();
  Frames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Records("manager sandbox-local-manager: Rewarded closed early"), 1);
}

TEST_F(MediationAdsTest, ABannerReplacesTheOneBeforeAndHidingReleasesIt) {
  ads->Init();
  ads->ShowBanner(BannerPosition::TopLeft);
  ads->ShowBanner(BannerPosition::BottomCenter);
  Frames(1);
  // The order is part of the check: banner 1 is hidden and released before banner 2 is created, so
  // the two never exist side by side.
  const std::vector<std::string> expected = {
      "banner 1 of manager sandbox-local-manager: created (Adaptive)",
      "banner 1 of manager sandbox-local-manager: position TopLeft",
      "banner 1 of manager sandbox-local-manager: show",
      "banner 1 of manager sandbox-local-manager: hide",
      "banner 1 of manager sandbox-local-manager: release",
      "banner 2 of manager sandbox-local-manager: created (Adaptive)",
      "banner 2 of manager sandbox-local-manager: position BottomCenter",
      "banner 2 of manager sandbox-local-manager: show"};
  std::vector<std::string> banners;
  // Searching backwards from position 0 can match only at the start of the line, so this keeps the
  // banner records and leaves out those of the manager and the options.
  for (const std::string& line : Sdk().records())
    if (line.rfind("banner ", 0) == 0) banners.push_back(line);
  EXPECT_EQ(banners, expected);
  std::vector<PlaceholderAd*> strips = World::FindAll<PlaceholderAd>();
  ASSERT_EQ(strips.size(), 1u) << "the released banner's strip is gone";
  EXPECT_FALSE(strips[0]->is_card());

  ads->HideBanner();
  Frames(1);
  EXPECT_FALSE(MediationAds::_lastAdView());
  EXPECT_TRUE(World::FindAll<PlaceholderAd>().empty());
}

TEST_F(MediationAdsTest, OnlyTheFirstInstanceIsTheInstanceAndBothSurvive) {
  Ref<MediationAds> second;
  {
    LifecycleBatch batch;
    second = Make("MoreAds")->Add<MediationAds>();
  }
  EXPECT_EQ(MediationAds::instance(), ads);
  EXPECT_EQ(second->scene_object()->scene(), &World::Persistent());
  // Loading another scene drops the ordinary objects of the old one, so references that still hold
  // afterwards show that the second wrapper persists as well, although it is not the instance.
  SceneLoader::LoadScene("Menu");
  Frames(1);
  EXPECT_TRUE(ads);
  EXPECT_TRUE(second);
}

}  // namespace
