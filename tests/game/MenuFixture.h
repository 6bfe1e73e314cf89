#pragma once
// The main menu's surroundings: the build list, a scratch folder of the test's own for the saves and
// the preferences, web links recorded instead of opened, and the log read back line by line.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Preferences.h"
#include "engine/scene/World.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiFixture.h"

namespace testing_support {

class MenuFixture : public UiFixture {
 protected:
  /// Runs in a scratch folder of the test's own, which holds the data folder ("data/") with the
  /// save folder.
  void SetUp() override {
    home_ = std::filesystem::current_path();
    scratch_ = FreshTempDir("menu");
    std::filesystem::current_path(scratch_);
    Begin((scratch_ / "data").string());
  }
  void TearDown() override {
    UiFixture::TearDown();
    std::filesystem::current_path(home_);
  }

  /// A fresh run whose preferences live in `data_dir`.
  void Begin(const std::string& data_dir) {
    UiFixture::SetUp();
    ASSERT_TRUE(engine::ContentLoader::LoadBuildSettings());
    engine::Host::SetDataFolder(data_dir);
    engine::Preferences::Reload();
    engine::Host::SetAddressOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    engine::Log::ClearRecent();
  }

  /// Reads the preferences again from their file, as the next start of the game would.
  static void Restart() { engine::Preferences::Reload(); }
  /// The next start of the game: everything of this run is gone but the preferences file.
  void StartAgain() {
    const std::string data_dir = engine::Host::DataFolder();
    UiFixture::TearDown();
    Begin(data_dir);
  }
  /// The save folder of this test, absolute.
  std::filesystem::path SaveFolder() const { return SaveFolderIn(scratch_ / "data"); }
  static const std::string& ActiveName() { return engine::World::Active().name(); }
  /// How many log lines at `level` ("info", "warning", "error") contain `text`.
  static int LogCount(const std::string& text, const std::string& level = "info") { return LogMentions(text, level); }

  /// The web addresses the game asked to open, in order.
  std::vector<std::string> opened;

 private:
  std::filesystem::path home_, scratch_;
};

}  // namespace testing_support
