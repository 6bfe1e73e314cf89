#pragma once
// The start-up scene in miniature: the game's build settings, an active scene at build index 0 with
// the gate (StartScene) on one object and the advertising hook (Relakma) on another, and the log
// read back line by line. The local advertising SDK answers; tests set how it behaves.
#include <algorithm>
#include <string>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/LocalMediationSdk.h"
#include "game/startup/Relakma.h"
#include "game/startup/StartScene.h"
#include "tests/support/LogLines.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

class StartupFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Log::ClearRecent();
    ASSERT_TRUE(engine::ContentLoader::LoadBuildSettings());  // the build list and the layer names
  }

  /// The start-up scene's two objects, awake; the hook starts with the next frame.
  void BuildStartup(bool with_gate = true) {
    scene().build_index = 0;
    engine::LifecycleBatch batch;
    if (with_gate) gate = Make("Startup")->Add<game::StartScene>();
    hook = Make("Relakma")->Add<game::Relakma>();
  }

  static engine::LocalMediationSdk& Sdk() { return engine::LocalMediationSdk::Get(); }
  static const std::string& ActiveName() { return engine::World::Active().name(); }
  /// How many log lines read exactly `text` (at info level).
  static int LogCount(const std::string& text) { return LogLines("[info] " + text); }
  /// How many of the local SDK's records start with `prefix`.
  static int Records(const std::string& prefix) {
    const auto& lines = Sdk().records();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  engine::Ref<game::StartScene> gate;
  engine::Ref<game::Relakma> hook;
};

}  // namespace testing_support
