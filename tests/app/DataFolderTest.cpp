// The data folder's default by the XDG rule: an absolute $XDG_DATA_HOME, else the home's
// .local/share, the home taken from the account when $HOME is unset; never a folder that other
// users share.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/host/Host.h"

#if !defined(__EMSCRIPTEN__)  // the page's data folder is its own (/data, set by the backend)
namespace {

using engine::Host;

/// Sets (or, with nullopt, unsets) an environment variable for the scope, then puts it back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* was = std::getenv(name)) old_ = was;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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

}  // namespace
#endif
