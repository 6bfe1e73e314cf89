// The preferences store survives a restart, and a damaged file is set aside, not fatal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Preferences.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Drives the static Preferences store against a temporary data folder and checks both what it
// returns and what lies on disk. Reload stands for a restart: a test writes through the setters or
// puts a file in place by hand, reloads and reads again. Store and data folder are shared by the
// process, so SetUp sets the folder before it reloads, and TearDown reloads before it deletes the
// folder.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTempDir("prefs");
    // Deleted so that the first write has to create the folder itself. Tests that place a file by
    // hand call create_directories first for this reason.
    std::filesystem::remove_all(dir_);
    Host::SetDataFolder(dir_.string());
    Preferences::Reload();
  }
  void TearDown() override {
    Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
  Preferences::SetString("Level", "My Fort.xml");
  Preferences::SetInt("Sensitivity", 7);
  Preferences::SetFloat("Volume", 0.25f);
  Preferences::Reload();  // as if the game started again
  EXPECT_EQ(Preferences::GetString("Level"), "My Fort.xml");
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 7);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.25f);
  EXPECT_TRUE(Preferences::Has("Level"));
  EXPECT_FALSE(Preferences::Has("Missing"));
  EXPECT_EQ(Preferences::GetInt("Level", -1), -1) << "a value of another type reads as the fallback";
  Preferences::Remove("Level");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::Has("Level"));
  EXPECT_FALSE(std::filesystem::exists(Preferences::FilePath() + ".tmp")) << "the temporary file is renamed";
}

// Each change is flushed once the file holds it (the browser copies the folder to its storage then).
TEST_F(PreferencesTest, EveryWriteIsFlushedAfterTheFileIsInPlace) {
  // Static so that the lambda can reach it without a capture, and therefore cleared before use.
  static std::vector<std::string> seen;  // the file's text at each flush
  seen.clear();
  Host::SetDataFolderFlusher([] {
    // Reads the final path from inside the callback: a flush that came before the file was in
    // place would record the previous text or none.
    std::ifstream in(Preferences::FilePath());
    seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  Preferences::SetInt("Sensitivity", 7);
  Preferences::SetString("Level", "Fort");
  Preferences::Remove("Missing");  // nothing changes, nothing is written
  Preferences::Remove("Level");
  // Taken out before the assertion below, which may leave the test early.
  Host::SetDataFolderFlusher(nullptr);
  // Four calls, three flushes: SetInt, SetString and the removal of Level. The third text no
  // longer holds Fort, so the removal was on disk by then.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].find("Sensitivity"), std::string::npos);
  EXPECT_NE(seen[1].find("Fort"), std::string::npos);
  EXPECT_EQ(seen[2].find("Fort"), std::string::npos);
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(dir_);
  // Cut-off JSON, valid JSON with a list as root, and bytes that are no JSON. The first does
  // contain a Level, yet the fallback is expected: nothing is salvaged from a damaged file.
  for (const char* damaged : {"{\"Level\": \"a\",", "[1, 2]", "\x01\x02 not json"}) {
    { std::ofstream(Preferences::FilePath()) << damaged; }
    Preferences::Reload();
    Log::SetQuiet(true);
    // Counted after Reload, so the one error has to come from the first read that follows, not
    // from Reload.
    int errors = Log::ErrorCount();
    EXPECT_EQ(Preferences::GetString("Level", "none"), "none");
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Log::SetQuiet(false);
    EXPECT_TRUE(std::filesystem::exists(Preferences::FilePath() + ".damaged"));
    Preferences::SetInt("Sensitivity", 3);  // and it works afterwards
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("Sensitivity"), 3);
  }
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsCleanedAndLaterWritesStillWork) {
  Log::SetQuiet(true);
  // FF never occurs in UTF-8, and C3 needs a continuation byte that the dot is not. Each bad byte
  // becomes one U+FFFD, written EF BF BD, so two are expected.
  Preferences::SetString("Level", "Fort \xFF\xC3.xml");
  Log::SetQuiet(false);
  Preferences::SetInt("Sensitivity", 3);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("Level"), "Fort \xEF\xBF\xBD\xEF\xBF\xBD.xml");
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 3) << "the write after the bad text reached the file";
}

TEST_F(PreferencesTest, NumbersReadWithinTheirRangeOrGiveTheFallback) {
  std::filesystem::create_directories(dir_);
  // The first number is above the int range and the second one below its minimum of -2147483648.
  // 1e300 is too large for a float and gives the fallback, while 1e-60 underflows and is read as
  // 0.
  std::ofstream(Preferences::FilePath())
      << R"({"big": 99999999999, "negative": -2147483649, "huge": 1e300, "whole": 1, "half": 0.5, "tiny": 1e-60})";
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("big", 5), 5);
  EXPECT_EQ(Preferences::GetInt("negative", 5), 5);
  EXPECT_EQ(Preferences::GetInt("whole", 5), 1);
  EXPECT_EQ(Preferences::GetInt("half", 5), 5);
  EXPECT_EQ(Preferences::GetFloat("huge", 2), 2);
  EXPECT_EQ(Preferences::GetFloat("whole", 2), 1) << "a whole number is a float too";
  EXPECT_EQ(Preferences::GetFloat("half", 2), 0.5f);
  EXPECT_EQ(Preferences::GetFloat("tiny", 2), 0);
}

TEST_F(PreferencesTest, AStaleTemporaryFileIsRemoved) {
  std::filesystem::create_directories(dir_);
  const std::string path = Preferences::FilePath();
  std::ofstream(path) << R"({"Level": "a"})";
  // The fixed name of earlier builds, a stopped write of a minute ago, one going on elsewhere now,
  // and another file's.
  for (const char* suffix : {".tmp", ".k3v9x0qa.tmp", ".b7c2m4zz.tmp"}) std::ofstream(path + suffix) << R"({"Le)";
  std::ofstream(dir_ / "other.json.k3v9x0qa.tmp") << "x";
  // Where the file's time cannot be set back, aged is false and the check on this file is skipped.
  const bool aged = testing_support::MakeOld(path + ".k3v9x0qa.tmp", std::chrono::minutes(2));
  // As old as the one that is removed, so only its name can be what keeps it.
  testing_support::MakeOld((dir_ / "other.json.k3v9x0qa.tmp").string(), std::chrono::minutes(2));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("Level"), "a");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  if (aged) EXPECT_FALSE(std::filesystem::exists(path + ".k3v9x0qa.tmp"));
  EXPECT_TRUE(std::filesystem::exists(path + ".b7c2m4zz.tmp")) << "a write going on now keeps its file";
  EXPECT_TRUE(std::filesystem::exists(dir_ / "other.json.k3v9x0qa.tmp"));
}

}  // namespace
