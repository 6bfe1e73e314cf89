// The local advertising SDK and Android bridge: what they record, when they report (game time for
// initialisation, real time for cards), how installed SDKs replace them, and the build's
// advertising settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/services/AdvertisingSettings.h"
#include "engine/services/GameTimers.h"
#include "engine/services/LocalAdManager.h"
#include "engine/services/LocalAndroidBridge.h"
#include "engine/services/LocalMediationSdk.h"
#include "engine/services/PlaceholderAd.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Tests act through the public interfaces and read the results from the local SDK's records, from
// reports and from the PlaceholderAd components in the world.
class LocalServicesTest : public testing_support::SceneFixture {
 protected:
  static LocalMediationSdk& Sdk() { return LocalMediationSdk::Get(); }
  /// A manager built the way the advertising hook builds one, with a listener that counts.
  std::shared_ptr<AdManager> Build() {
    // Goes through Current(), so it builds with whichever SDK is installed; with none installed
    // that is the local one.
    auto builder = MediationSdk::Current().CreateManagerBuilder();
    // The listener keeps a pointer to the fixture, so it must not be called after the test object
    // is gone.
    builder->SetManagerId("test-manager").SetInitListener([this](bool success, const std::string& error) {
      reports.push_back({success, error});
    });
    return builder->Build();
  }
  // One entry per call of the listener, so the size also shows a report that comes twice.
  std::vector<std::pair<bool, std::string>> reports;
};

TEST_F(LocalServicesTest, BuildingRecordsEachStepAndInitialisesAfterItsGameTimeDelay) {
  // Set before Build, because building already starts the initialisation.
  Sdk().init_seconds = 0.5f;
  auto manager = Build();
  EXPECT_EQ(Sdk().records(), (std::vector<std::string>{"manager builder created", "builder: manager id test-manager",
                                                       "builder: init listener set",
                                                       "manager test-manager: built, initialisation started"}));
  Frames(24);  // 0.4 s
  EXPECT_TRUE(reports.empty());
  Time::SetScale(0);
  Frames(120);
  EXPECT_TRUE(reports.empty()) << "game time stands still while paused";
  Time::SetScale(1);
  // 24 + 7 = 31 frames of running time make 0.517 s, just over the delay of 0.5 s; the 120 paused
  // frames do not count.
  Frames(7);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].first);
  EXPECT_EQ(reports[0].second, "");
  EXPECT_EQ(Sdk().records().back(), "manager test-manager: initialised");
  Frames(120);
  EXPECT_EQ(reports.size(), 1u) << "reported once";
}

TEST_F(LocalServicesTest, AFailingInitialisationReportsItsErrorAndShowsNothing) {
  Sdk().init_outcome = LocalInitOutcome::Failure;
  auto manager = Build();
  Frames(60);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_FALSE(reports[0].first);
  EXPECT_FALSE(reports[0].second.empty());
  // The refusal leaves a record instead of a card, and the frame that follows gives a wrongly made
  // card the chance to show up in the search.
  manager->ShowAd(AdKind::Interstitial);
  EXPECT_EQ(Sdk().records().back(), "manager test-manager: show Interstitial refused: initialisation failed");
  Frames(1);
  EXPECT_TRUE(World::FindAll<PlaceholderAd>().empty());
}

TEST_F(LocalServicesTest, RewardedHandlersAreTakenOutByIdentityLastFirst) {
  // The handler list is read through the local manager's own type, which is what the local SDK's
  // builder makes.
  auto manager = std::static_pointer_cast<LocalAdManager>(Build());
  const Callback a([] {}), b([] {});
  // Its body equals that of a and b, but equality goes by the handler and not by what it does;
  // copies of one Callback do compare equal.
  const Callback same_code_other_handler([] {});
  manager->SubscribeRewardedCompleted(a);
  manager->SubscribeRewardedCompleted(b);
  manager->SubscribeRewardedCompleted(a);
  manager->SubscribeRewardedCompleted(Callback());
  manager->UnsubscribeRewardedCompleted(same_code_other_handler);
  ASSERT_EQ(manager->rewarded_handlers().size(), 3u) << "an empty handler adds nothing; a stranger removes nothing";
  // From a, b, a the last a goes, leaving a, b. Removing the first one would have left b, a, which
  // the two checks below tell apart.
  manager->UnsubscribeRewardedCompleted(a);
  ASSERT_EQ(manager->rewarded_handlers().size(), 2u);
  EXPECT_TRUE(manager->rewarded_handlers()[0] == a);
  EXPECT_TRUE(manager->rewarded_handlers()[1] == b);
}

TEST_F(LocalServicesTest, ACardCountsRealTimeAndClosesOnceEvenWhilePaused) {
  auto manager = Build();
  // Initialisation runs on game time, so it has to finish before the pause or the card would be
  // refused.
  Frames(60);
  Time::SetScale(0);
  manager->ShowAd(AdKind::Interstitial);
  auto* local = static_cast<LocalAdManager*>(manager.get());
  ASSERT_TRUE(local->showing());
  // The card sits in the persistent scene, so replacing the active scene does not take it away.
  EXPECT_EQ(local->showing()->scene_object()->scene(), &World::Persistent());
  // Enough frames for the card's full time; the cast cuts off a fraction of a frame, and the 2
  // extra frames cover that and the closing.
  Frames(static_cast<int>(Sdk().card_seconds * 60) + 2);
  EXPECT_FALSE(local->showing());
  EXPECT_TRUE(World::FindAll<PlaceholderAd>().empty());
  EXPECT_EQ(Sdk().records().back(), "manager test-manager: Interstitial closed");
}

TEST_F(LocalServicesTest, AReleasedBannerIgnoresCallsAndADroppedOneTakesItsStripAlong) {
  auto manager = Build();
  std::unique_ptr<BannerView> view = manager->CreateBannerView(BannerSize::Adaptive);
  view->Show();
  Frames(1);
  ASSERT_EQ(World::FindAll<PlaceholderAd>().size(), 1u);
  view->Hide();
  // No frame runs after Hide, so the strip must leave the search at once. The search skips
  // inactive objects, so this alone does not show that the strip is destroyed.
  EXPECT_TRUE(World::FindAll<PlaceholderAd>().empty()) << "hidden";
  view->Release();
  view->Show();
  Frames(1);
  // Passing true also searches inactive objects, so the strip is really gone and not just hidden.
  EXPECT_TRUE(World::FindAll<PlaceholderAd>(true).empty());
  EXPECT_EQ(Sdk().records().back(), "banner 1 of manager test-manager: show ignored: released");

  std::unique_ptr<BannerView> dropped = manager->CreateBannerView(BannerSize::Adaptive);
  dropped->Show();
  Frames(1);
  // Dropped without Release: destroying the view has to remove the strip, and the frame after it
  // lets a deferred destroy take effect.
  dropped.reset();
  Frames(1);
  EXPECT_TRUE(World::FindAll<PlaceholderAd>(true).empty());
}

// Serves to be told apart from the local SDK by address. Its builder is null, so Build() must not
// be called while it is installed.
class FakeMediationSdk : public MediationSdk {
 public:
  std::unique_ptr<AdManagerBuilder> CreateManagerBuilder() override { return nullptr; }
  const std::vector<std::string>& ManagerIds() override { return ids; }
  ConsentStatus UserConsent() override { return ConsentStatus::Accepted; }
  CcpaStatus UserCcpaStatus() override { return CcpaStatus::OptInSale; }
  void SetInvokeEventsOnMainThread(bool) override {}
  std::vector<std::string> ids{"platform"};
};

TEST_F(LocalServicesTest, AnInstalledSdkStandsInForTheLocalOneUntilAReset) {
  auto fake = std::make_unique<FakeMediationSdk>();
  // The address is taken before the move, as the unique_ptr is empty afterwards.
  MediationSdk* installed = fake.get();
  MediationSdk::Install(std::move(fake));
  EXPECT_EQ(&MediationSdk::Current(), installed);
  // Installing null takes the fake out and brings the local SDK back.
  MediationSdk::Install(nullptr);
  EXPECT_EQ(&MediationSdk::Current(), &Sdk());
  // Installed again so that the reset below has something to remove.
  MediationSdk::Install(std::make_unique<FakeMediationSdk>());
  EngineContext::Current().Reset();
  EXPECT_EQ(&MediationSdk::Current(), &Sdk());
}

TEST(GameTimersTest, RunDueCallbacksInDueOrderAndLaterOnesAtTheNextTick) {
  GameTimers timers;
  std::vector<std::string> ran;
  timers.After(0.3f, [&] { ran.push_back("b"); });
  timers.After(0.1f, [&] { ran.push_back("a"); });
  timers.After(0.3f, [&] { ran.push_back("c"); });
  // A negative delay is due at once but still waits for a Tick; After itself runs nothing.
  timers.After(-1.f, [&] {
    ran.push_back("now");
    timers.After(0, [&] { ran.push_back("added meanwhile"); });
  });
  timers.Tick(0.05f);
  EXPECT_EQ(ran, (std::vector<std::string>{"now"})) << "what a callback adds waits for the next tick";
  timers.Tick(0.3f);
  // The clock now stands at 0.05 + 0.3 = 0.35. The added timer was due at 0.05, a at 0.1, and b
  // and c both at 0.3, where the tie goes to the one added first.
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "added meanwhile", "a", "b", "c"})) << "earliest due first";
  EXPECT_EQ(timers.pending(), 0u);
}

class AndroidBridgeTest : public testing_support::SceneFixture {
 protected:
  // Used to set up answers and to count handles; the calls under test go through
  // AndroidBridge::Current().
  static LocalAndroidBridge& Bridge() { return LocalAndroidBridge::Get(); }
};

TEST_F(AndroidBridgeTest, TheSdkLevelIsAStaticFieldOfTheVersionClass) {
  Bridge().sdk_int = 28;
  AndroidBridge& bridge = AndroidBridge::Current();
  // The dollar sign separates a nested class from its outer one in a Java binary name.
  AndroidResult<AndroidObject> version = bridge.FindClass("android.os.Build$VERSION");
  ASSERT_TRUE(version);
  AndroidResult<int> level = bridge.GetStaticInt(*version.value, "SDK_INT");
  // A found class is a held handle that the caller gives back; releasing it before the checks
  // leaves held() at 0.
  bridge.Release(*version.value);
  ASSERT_TRUE(level);
  EXPECT_EQ(*level.value, 28);
  EXPECT_EQ(Bridge().held(), 0u);
}

TEST_F(AndroidBridgeTest, TheExternalStorageDirectoryAndItsFailures) {
  Bridge().external_storage = "/storage/emulated/0";
  AndroidBridge& bridge = AndroidBridge::Current();
  auto environment = bridge.FindClass("android.os.Environment");
  ASSERT_TRUE(environment);
  auto directory = bridge.CallStaticObject(*environment.value, "getExternalStorageDirectory");
  ASSERT_TRUE(directory);
  auto path = bridge.CallString(*directory.value, "getPath");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path.value, "/storage/emulated/0");

  // Failures are chosen by method name, and the same handle that just answered is used again to
  // show that the call fails and not the object.
  Bridge().failing.insert("getPath");
  auto failed = bridge.CallString(*directory.value, "getPath");
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error.find("getPath"), std::string::npos);
  // The two are the environment class and the directory; the path came back as a plain string and
  // holds nothing.
  EXPECT_EQ(Bridge().held(), 2u) << "a failed call leaves what was handed out to be released";
  bridge.Release(*directory.value);
  bridge.Release(*environment.value);
  bridge.Release(*environment.value);  // twice is harmless
  EXPECT_EQ(Bridge().held(), 0u);

  EXPECT_FALSE(bridge.FindClass("android.os.Nothing"));
  EXPECT_FALSE(bridge.GetStaticInt(AndroidObject{}, "SDK_INT")) << "no class, no field";
  // A failed lookup hands out no handle, so there is nothing to release.
  EXPECT_EQ(Bridge().held(), 0u);
}

TEST_F(LocalServicesTest, TheBuildsAdvertisingSettingsArePlaceholdersOfTheRightShape) {
  const AdvertisingSettingsValues& values = AdvertisingSettings::Get();
  // Checked first, since the comparison at the end would also hold for two empty lists.
  ASSERT_FALSE(values.manager_ids.empty());
  EXPECT_TRUE(AdvertisingSettings::IsAppKey(values.app_key));
  EXPECT_EQ(Sdk().manager_ids, values.manager_ids);
}

TEST_F(LocalServicesTest, ADamagedSettingsFileLeavesAdvertisingUnconfigured) {
  const auto path = testing_support::FreshTempDir("advertising") / "damaged.json";
  // The number 3 among the ids is skipped, a key that is not a string reads as empty, and the
  // unknown "extra" entry does not spoil the rest.
  std::ofstream(path) << "{\"mediation\": {\"managerIds\": [\"a\", 3]}, \"adNetwork\": {\"appKey\": 5}, \"extra\": 1}";
  Log::SetQuiet(true);
  AdvertisingSettingsValues values = AdvertisingSettings::Read(path.string());
  EXPECT_EQ(values.manager_ids, (std::vector<std::string>{"a"})) << "the good parts are kept";
  EXPECT_EQ(values.app_key, "");
  // Opening the stream again empties the file, and the temporary closes at the end of the
  // statement, so Read sees the new text in full.
  std::ofstream(path) << "{not json";
  values = AdvertisingSettings::Read(path.string());
  EXPECT_TRUE(values.manager_ids.empty());
  // A file that is not there gives the same empty result as one that cannot be parsed.
  values = AdvertisingSettings::Read((path.parent_path() / "no_such_settings.json").string());
  EXPECT_TRUE(values.manager_ids.empty());
  // Quiet applies to the whole log, so it is switched back for the tests that follow.
  Log::SetQuiet(false);
  std::filesystem::remove(path);
}

TEST(AdvertisingSettingsTest, AnApplicationKeyIsExactly48HexadecimalDigits) {
  const std::string ok(48, 'a');
  EXPECT_TRUE(AdvertisingSettings::IsAppKey(ok));
  // Three runs of 16 digits make 48, with capital and small letters mixed.
  EXPECT_TRUE(AdvertisingSettings::IsAppKey("0123456789ABCDEF0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(AdvertisingSettings::IsAppKey(""));
  EXPECT_FALSE(AdvertisingSettings::IsAppKey(std::string(47, 'a')));
  EXPECT_FALSE(AdvertisingSettings::IsAppKey(std::string(49, 'a')));
  // This key and the next have the right length of 48, so it is the last character that must be
  // refused.
  EXPECT_FALSE(AdvertisingSettings::IsAppKey(std::string(47, 'a') + "g"));
  EXPECT_FALSE(AdvertisingSettings::IsAppKey(std::string(47, 'a') + " "));
}

}  // namespace
