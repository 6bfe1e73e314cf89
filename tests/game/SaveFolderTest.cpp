// Where saves live on each platform: the desktop folder under the persistent data folder (made at
// once, whatever the working folder), the data folder in the browser and on recent Android, the
// shared storage on older Android (through the bridge, every object released, also when a call
// fails); the first choice of a run moves the saves of earlier desktop builds in and empties the
// trash.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/LocalAndroidBridge.h"
#include "game/persistence/SaveFolder.h"
#include "tests/game/PersistenceFixture.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/LogLines.h"

namespace {

using engine::Host;
using engine::LocalAndroidBridge;
using engine::Platform;
using game::SaveFolder;

class SaveFolderTest : public testing_support::PersistenceFixture {
 protected:
  static LocalAndroidBridge& Bridge() { return LocalAndroidBridge::Get(); }
};

TEST_F(SaveFolderTest, TheDesktopFolderIsMadeInTheDataFolderWhenTheMapOpens) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "the browser build keeps its saves in the data folder";
  const std::string folder = Host::DataFolder() + "/Assets/SavePc/";
  EXPECT_EQ(save->folder(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
  std::filesystem::remove_all(Folder());
  EXPECT_EQ(SaveFolder::Choose(Platform::Desktop), folder);
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
  EXPECT_FALSE(std::filesystem::exists(Scratch() / "Assets")) << "nothing lands in the working folder";
}

// A player who starts the game from another folder (a launcher, another terminal) finds the same
// saves: the folder follows the data folder, not the working one.
TEST_F(SaveFolderTest, SavesAreFoundFromAnotherWorkingFolder) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "the browser has one working folder";
  ASSERT_TRUE(save->Save("Fort").ok());
  const auto elsewhere = Scratch() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::current_path(elsewhere);
  EXPECT_EQ(SaveFolder::Choose(Platform::Desktop), save->folder());
  EXPECT_TRUE(std::filesystem::is_regular_file(*SaveFolder::Choose(Platform::Desktop) + "Fort.xml"));
  std::filesystem::current_path(Scratch());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

// The saves an earlier build left in the working folder's "Assets/SavePc/" come over on the first
// start: never over a save of the same name (the same bytes are there already; other bytes come in
// under a free name), with a log line, and the emptied old folders go.
TEST_F(SaveFolderTest, TheOldFoldersSavesAreMovedOverNeverOverwritten) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "only the desktop had the old folder";
  const auto old = Scratch() / "Assets" / "SavePc";
  std::filesystem::create_directories(old);
  std::ofstream(old / "Fort.xml") << "<Sunvale><Box Px=\"1\" /></Sunvale>";
  std::ofstream(old / "Same.xml") << "<Sunvale />";
  std::ofstream(old / "Clash.xml") << "<Sunvale><Crate /></Sunvale>";
  const bool aged = testing_support::MakeOld((old / "Fort.xml").string(), std::chrono::hours(50));
  WriteSave("Same.xml", "<Sunvale />");
  WriteSave("Clash.xml", "<Sunvale><Ball /></Sunvale>");
  const auto fort_written = std::filesystem::last_write_time(old / "Fort.xml");
  engine::Log::ClearRecent();
  FreshMap("Sunvale");  // the next start
  EXPECT_EQ(ReadText(Folder() / "Fort.xml"), "<Sunvale><Box Px=\"1\" /></Sunvale>");
  if (aged) EXPECT_EQ(std::filesystem::last_write_time(Folder() / "Fort.xml"), fort_written) << "its date goes with it";
  EXPECT_EQ(ReadText(Folder() / "Clash.xml"), "<Sunvale><Ball /></Sunvale>") << "never overwritten";
  EXPECT_EQ(ReadText(Folder() / "Clash (2).xml"), "<Sunvale><Crate /></Sunvale>");
  EXPECT_EQ(ReadText(Folder() / "Same.xml"), "<Sunvale />");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Same (2).xml"));
  EXPECT_FALSE(std::filesystem::exists(Scratch() / "Assets")) << "the emptied old folders go";
  EXPECT_TRUE(testing_support::LogMentions("moved 2 saves from "));

  // What is not a save stays, and so does the folder holding it.
  std::filesystem::create_directories(old);
  std::ofstream(old / "notes.txt") << "mine";
  FreshMap("Sunvale");
  EXPECT_TRUE(std::filesystem::exists(old / "notes.txt"));
}

// When the working folder is the data folder, the old folder is the new one: nothing moves.
TEST_F(SaveFolderTest, NothingMovesWhenTheOldFolderIsTheNewOne) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "only the desktop had the old folder";
  WriteSave("Fort.xml", "<Sunvale />");
  std::filesystem::current_path(Host::DataFolder());
  EXPECT_EQ(SaveFolder::MoveOldSaves(SaveFolder::kOldDesktop, save->folder()), 0);
  std::filesystem::current_path(Scratch());
  EXPECT_EQ(ReadText(Folder() / "Fort.xml"), "<Sunvale />");
}

TEST_F(SaveFolderTest, TheBrowserAndRecentAndroidUseTheDataFolder) {
  const std::string data = Host::DataFolder();
  EXPECT_EQ(SaveFolder::Choose(Platform::Browser), data + "/Saves/");
  Bridge().sdk_int = 29;
  EXPECT_EQ(SaveFolder::Choose(Platform::Android), data + "/Saves/");
  EXPECT_TRUE(testing_support::LogMentions("Andoroid SDK Version: 29"));
  EXPECT_FALSE(std::filesystem::exists(data + "/Saves")) << "the saves list makes these folders";
  EXPECT_EQ(Bridge().held(), 0u);
}

TEST_F(SaveFolderTest, OlderAndroidUsesTheSharedStorage) {
  Bridge().sdk_int = 28;
  Bridge().external_storage = "/storage/emulated/0";
  EXPECT_EQ(SaveFolder::Choose(Platform::Android), "/storage/emulated/0/Kelvane/Saves/");
  EXPECT_TRUE(testing_support::LogMentions("Andoroid SDK Version: 28"));
  EXPECT_EQ(Bridge().held(), 0u);
  EXPECT_EQ(game::SaveAndLoad::GetAndroidSDKInt(), 28);
}

TEST_F(SaveFolderTest, ABridgeFailureLeavesNoFolderAndReleasesEverything) {
  Bridge().sdk_int = 21;
  for (const char* failing : {"android.os.Build$VERSION", "SDK_INT", "android.os.Environment",
                              "getExternalStorageDirectory", "getPath"}) {
    Bridge().failing = {failing};
    EXPECT_EQ(SaveFolder::Choose(Platform::Android), std::nullopt) << failing;
    EXPECT_EQ(Bridge().held(), 0u) << failing;
  }
  Bridge().failing = {"SDK_INT"};
  EXPECT_EQ(game::SaveAndLoad::GetAndroidSDKInt(), 0);
}

}  // namespace
