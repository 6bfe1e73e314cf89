// The data folder's default by the XDG rule: an absolute $XDG_DATA_HOME, else the home's
// .local/share, the home taken from the account when $HOME is unset; never a folder that other
// users share. The folder exports go to: the XDG user dirs' downloads or documents folder, else
// ~/Downloads, else the home.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/host/Host.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#if !defined(__EMSCRIPTEN__)  // the page's data folder is its own (/data, set by the backend)
namespace {

using engine::Host;
using testing_support::ScopedEnv;

TEST(DataFolderTest, FollowsTheXdgRuleAndNeverASharedFolder) {
  const passwd* account = getpwuid(getuid());
  ASSERT_TRUE(account && account->pw_dir);
  const std::string from_account = std::string(account->pw_dir) + "/.local/share/sandbox";
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/player", "/data/xdg/sandbox"},
      {"relative/xdg", "/home/player", "/home/player/.local/share/sandbox"},  // a relative one is ignored
      {"", "/home/player", "/home/player/.local/share/sandbox"},
      {std::nullopt, "/home/player", "/home/player/.local/share/sandbox"},
      {std::nullopt, std::nullopt, from_account},  // no HOME: the account's home, not a shared /tmp/sandbox
      {"relative", "", from_account},
  };
  for (const Case& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(Host::DefaultDataFolder(), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
  }
}

TEST(DataFolderTest, ExportsGoToTheDownloadsOrDocumentsFolderElseTheHome) {
  const auto home = testing_support::FreshTempDir("export_home");
  const std::string h = home.string();
  std::filesystem::create_directories(home / ".config");
  std::filesystem::create_directories(home / "Fetched");
  std::filesystem::create_directories(home / "Papers");
  std::filesystem::create_directories(home / "Downloads");
  const std::string dirs_file = (home / ".config" / "user-dirs.dirs").string();
  struct Case {
    const char* what;
    std::string dirs;  // the user-dirs.dirs file, empty for none
    std::optional<std::string> download_env;
    bool downloads_folder;
    std::string expected;
  } cases[] = {
      {"the user dirs' downloads", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", std::nullopt,
       true, h + "/Fetched"},
      {"the environment first", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n", h + "/Papers", true, h + "/Papers"},
      {"documents when downloads is gone", "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\nXDG_DOCUMENTS_DIR=\"" + h + "/Papers\"\n",
       std::nullopt, true, h + "/Papers"},
      {"a switched-off user dir is the home", "XDG_DOWNLOAD_DIR=\"$HOME/\"\n", std::nullopt, true, h + "/Downloads"},
      {"no user dirs: ~/Downloads", "", std::nullopt, true, h + "/Downloads"},
      {"nothing at all: the home", "", std::nullopt, false, h},
  };
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv documents("XDG_DOCUMENTS_DIR", std::nullopt);
  ScopedEnv at_home("HOME", h);
  for (const Case& c : cases) {
    std::filesystem::remove(dirs_file);
    if (!c.dirs.empty()) std::ofstream(dirs_file) << "# written by xdg-user-dirs-update\n" << c.dirs;
    if (!c.downloads_folder) std::filesystem::remove_all(home / "Downloads");
    ScopedEnv download("XDG_DOWNLOAD_DIR", c.download_env);
    EXPECT_EQ(std::filesystem::path(Host::ExportFolder()).lexically_normal(), std::filesystem::path(c.expected))
        << c.what;
  }
  ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_FALSE(Host::ExportFolder().empty()) << "the account's home";
}

}  // namespace
#endif
