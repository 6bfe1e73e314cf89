// The start-up handshake: the menu loads once the preview is over and the advertising hook has
// started, in either order, whether or not the advertising SDK ever finishes its initialisation.
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/fx/TimedEvent.h"
#include "engine/services/LocalAdManager.h"
#include "tests/game/StartupFixture.h"

using namespace engine;
using namespace game;

namespace {

// Each test builds the gate and the hook, steps frames by hand and then reads the active scene's
// name, the SDK's records and the log. The gate holds two flags: LoadMenu sets `loadedPreview`,
// and the hook's first frame sets `sdkInitCompleted`. Whichever comes second asks for the menu,
// and the scene changes at the end of that frame, so a test has to run a frame before it looks.
// SDK settings go in before the hook's first frame, because that is when it builds its manager.
class StartupTest : public testing_support::StartupFixture {};

TEST_F(StartupTest, PreviewOverBeforeTheHookStartsLoadsTheMenuInTheHooksFirstFrame) {
  BuildStartup();
  gate->LoadMenu();  // the preview ends before any frame has run
  EXPECT_TRUE(gate->loadedPreview);
  EXPECT_FALSE(gate->sdkInitCompleted);
  EXPECT_EQ(ActiveName(), "") << "nothing loads on the preview's word alone";

  Frames(1);  // the hook starts: its flag, the load attempt, then the manager and the privacy lines
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(Records("manager builder created"), 1) << "the frame that asked for the menu still built the manager";
  EXPECT_EQ(LogCount("userConsent Undefined"), 1);
  EXPECT_EQ(LogCount("userCCPAStatus Undefined"), 1);
  ASSERT_NE(Relakma::manager(), nullptr);
}

TEST_F(StartupTest, HookStartedBeforeThePreviewEndsWaitsForThePreview) {
  BuildStartup();
  Frames(1);
  EXPECT_TRUE(gate->sdkInitCompleted) << "the hook's condition holds as soon as it starts";
  Frames(120);  // two seconds: the SDK has long finished, the preview has not
  EXPECT_EQ(ActiveName(), "");
  ASSERT_TRUE(Relakma::manager());
  EXPECT_EQ(Records("manager sandbox-local-manager: initialised"), 1);

  gate->LoadMenu();
  EXPECT_EQ(ActiveName(), "") << "the change waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(ActiveName(), "Menu");
}

TEST_F(StartupTest, OfflineTheMenuLoadsAndTheSdkNeverReports) {
  Sdk().init_outcome = LocalInitOutcome::Never;
  BuildStartup();
  Frames(1);
  gate->LoadMenu();
  Frames(600);
  EXPECT_EQ(ActiveName(), "Menu");
  // Asserted rather than expected, since the next line indexes the first manager.
  ASSERT_EQ(Sdk().managers().size(), 1u);
  EXPECT_FALSE(Sdk().managers()[0]->init_finished()) << "ten seconds on, still no report";
  EXPECT_TRUE(Relakma::manager()) << "the manager is kept all the same";
}

TEST_F(StartupTest, TheHookSurvivesSceneChangesAndBuildsItsManagerOnce) {
  BuildStartup();
  gate->LoadMenu();
  Frames(1);
  ASSERT_EQ(ActiveName(), "Menu");
  // Holding a share keeps the first manager alive, so a rebuilt one could not reuse its address
  // and pass the comparison at the end.
  const std::shared_ptr<AdManager> first = Relakma::manager();
  for (const char* next : {"Sunvale", "Menu"}) {
    SceneLoader::LoadScene(next);
    // One frame ends with the scene change; the second runs in the new scene, where a hook that
    // started over would build again.
    Frames(2);
    ASSERT_EQ(ActiveName(), next);
    ASSERT_EQ(Relakma::Instance(), hook) << "the hook lives on in the part of the world that survives";
  }
  EXPECT_FALSE(gate) << "the gate went with the start-up scene";
  EXPECT_EQ(Relakma::manager(), first);
  EXPECT_EQ(Records("manager builder created"), 1);
}

TEST_F(StartupTest, AHookOutsideTheStartUpSceneDoesNothingMore) {
  // Any index but 0 would do; BuildStartup is not used here because it sets 0.
  scene().build_index = 2;
  {
    // The batch closes with this block, so the hook is awake before the frames run.
    LifecycleBatch batch;
    hook = Make("Relakma")->Add<Relakma>();
  }
  Frames(5);
  EXPECT_EQ(Relakma::Instance(), hook) << "created, it is the living hook";
  EXPECT_EQ(Relakma::manager(), nullptr);
  EXPECT_TRUE(Sdk().records().empty());
  EXPECT_EQ(LogCount("userConsent Undefined"), 0);
}

TEST_F(StartupTest, WithoutAConfiguredManagerTheMenuStillLoads) {
  Sdk().manager_ids.clear();
  BuildStartup();
  gate->LoadMenu();
  // Quiet does not stop lines being kept: LogCount still finds the privacy line below.
  Log::SetQuiet(true);
  Frames(1);
  Log::SetQuiet(false);
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_EQ(Relakma::manager(), nullptr);
  EXPECT_EQ(LogCount("userConsent Undefined"), 1) << "the privacy lines are written all the same";
}

TEST_F(StartupTest, AResetForgetsTheHookAndItsManager) {
  BuildStartup();
  Frames(1);
  ASSERT_TRUE(Relakma::Instance());
  ASSERT_TRUE(Relakma::manager());
  EngineContext::Current().Reset();
  EXPECT_EQ(Relakma::Instance(), nullptr);
  EXPECT_EQ(Relakma::manager(), nullptr);
}

TEST_F(StartupTest, TheStartUpSceneOfTheBuildReachesTheMenuAfterItsPreview) {
  ASSERT_EQ(SceneLoader::BuildList().at(0), "Startup");
  ASSERT_EQ(SceneLoader::BuildList().at(1), "Menu");
  Sdk().init_outcome = LocalInitOutcome::Never;  // offline
  ASSERT_TRUE(SceneLoader::LoadSceneNow("Startup"));
  const auto* preview = World::FindFirst<TimedEvent>();
  ASSERT_TRUE(preview);
  // Frames are counted at 60 a second: a delay of 3 would give 180, checked at frame 150 and again
  // at 190. The ten frames past the delay leave room for the change at a frame's end. The delay
  // must exceed half a second for the first check to run any frames.
  const int preview_frames = static_cast<int>(preview->delay * 60);
  Frames(preview_frames - 30);
  EXPECT_EQ(ActiveName(), "Startup") << "the preview plays for its few seconds";
  Frames(40);
  EXPECT_EQ(ActiveName(), "Menu");
  EXPECT_TRUE(Relakma::Instance());
}

}  // namespace
