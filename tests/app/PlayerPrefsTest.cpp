// The preferences store survives a restart, and a damaged file is set aside, not fatal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/host/Application.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::FreshTempDir("prefs");
    // Removes even the empty folder, so a test starts as on a first run: the store has to create
    // the folder itself, and tests that write the file by hand create it first.
    std::filesystem::remove_all(dir_);
    Application::SetPersistentDataPath(dir_.string());
    // Must follow the path change: it drops values held in memory from the test before, so the
    // next access reads from the new folder.
    PlayerPrefs::Reload();
  }
  void TearDown() override {
    PlayerPrefs::Reload();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
  PlayerPrefs::SetString("Level", "My Fort.xml");
  PlayerPrefs::SetInt("Sensitivity", 7);
  PlayerPrefs::SetFloat("Volume", 0.25f);
  PlayerPrefs::Reload();  // as if the game started again
  EXPECT_EQ(PlayerPrefs::GetString("Level"), "My Fort.xml");
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 7);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
  EXPECT_TRUE(PlayerPrefs::HasKey("Level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Missing"));
  EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), -1) << "a value of another type reads as the fallback";
  PlayerPrefs::DeleteKey("Level");
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp")) << "the temporary file is renamed";
}

// Each change is flushed once the file holds it (the browser copies the folder to its storage then).
TEST_F(PlayerPrefsTest, EveryWriteIsFlushedAfterTheFileIsInPlace) {
  // Static so that the lambda can use it without capturing anything; it then outlives the test,
  // which is why it is cleared before use.
  static std::vector<std::string> seen;  // the file's text at each flush
  seen.clear();
  // Reads the real file at the moment of the flush, so a flush that came before the new file was
  // in place would record the old text.
  Application::SetPersistentDataFlusher([] {
    std::ifstream in(PlayerPrefs::FilePath());
    seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  PlayerPrefs::SetInt("Sensitivity", 7);
  PlayerPrefs::SetString("Level", "Fort");
  PlayerPrefs::DeleteKey("Missing");  // nothing changes, nothing is written
  PlayerPrefs::DeleteKey("Level");
  // Taken off before the checks, so a failing assertion cannot leave it installed for later tests.
  Application::SetPersistentDataFlusher(nullptr);
  // Four calls give three flushes, and each recorded text must already show its own change: the
  // number, then the name, then the name gone.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].find("Sensitivity"), std::string::npos);
  EXPECT_NE(seen[1].find("Fort"), std::string::npos);
  EXPECT_EQ(seen[2].find("Fort"), std::string::npos);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  std::filesystem::create_directories(dir_);
  // A text cut off midway, valid JSON that is a list instead of an object, and bytes that are not
  // JSON at all.
  for (const char* damaged : {"{\"Level\": \"a\",", "[1, 2]", "\x01\x02 not json"}) {
    {
      std::ofstream(PlayerPrefs::FilePath()) << damaged;
    }
    PlayerPrefs::Reload();
    Log::SetQuiet(true);
    // The count is taken after Reload and still rises by one at GetString: the file is read at the
    // first access, not by Reload itself.
    int errors = Log::ErrorCount();
    EXPECT_EQ(PlayerPrefs::GetString("Level", "none"), "none");
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
    Log::SetQuiet(false);
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath() + ".damaged"));
    PlayerPrefs::SetInt("Sensitivity", 3);  // and it works afterwards
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 3);
  }
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8IsCleanedAndLaterWritesStillWork) {
  Log::SetQuiet(true);
  // Neither byte is valid UTF-8: FF never occurs in it, and C3 opens a two-byte character but a
  // full stop follows. Each is replaced by its own U+FFFD, the bytes EF BF BD expected below.
  PlayerPrefs::SetString("Level", "Fort \xFF\xC3.xml");
  Log::SetQuiet(false);
  PlayerPrefs::SetInt("Sensitivity", 3);
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("Level"), "Fort \xEF\xBF\xBD\xEF\xBF\xBD.xml");
  EXPECT_EQ(PlayerPrefs::GetInt("Sensitivity"), 3) << "the write after the bad text reached the file";
}

// -2147483649 is one below the lowest 32-bit int, so it gives the fallback instead of wrapping
// round. For an int, 0.5 gives the fallback 5, not a rounded 0. For a float, 1e300 is too large
// and gives the fallback 2, while 1e-60 is merely too small and reads as 0.
TEST_F(PlayerPrefsTest, NumbersReadWithinTheirRangeOrGiveTheFallback) {
  std::filesystem::create_directories(dir_);
  std::ofstream(PlayerPrefs::FilePath())
      << R"({"big": 99999999999, "negative": -2147483649, "huge": 1e300, "whole": 1, "half": 0.5, "tiny": 1e-60})";
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("big", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("negative", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("whole", 5), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("half", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("huge", 2), 2);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole", 2), 1) << "a whole number is a float too";
  EXPECT_EQ(PlayerPrefs::GetFloat("half", 2), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny", 2), 0);
}

// Sets up what an interrupted write leaves: a whole file with a half-written temporary one beside
// it. The whole file must win and the other must go.
TEST_F(PlayerPrefsTest, AStaleTemporaryFileIsRemoved) {
  std::filesystem::create_directories(dir_);
  std::ofstream(PlayerPrefs::FilePath()) << R"({"Level": "a"})";
  std::ofstream(PlayerPrefs::FilePath() + ".tmp") << R"({"Level": "half writ)";
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("Level"), "a");
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

}  // namespace
