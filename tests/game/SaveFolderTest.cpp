// Where saves live on each platform: the desktop folder relative to the working directory (made at
// once), the persistent data folder in the browser and on recent Android, the shared storage on
// older Android (through the bridge, every object released, also when a call fails).
#include <gtest/gtest.h>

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

TEST_F(SaveFolderTest, TheDesktopFolderIsMadeWhenTheMapOpens) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "the browser build keeps its saves in the data folder";
  EXPECT_EQ(save->folder(), "Assets/SavePc/");
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
  std::filesystem::remove_all(Scratch() / "Assets");
  EXPECT_EQ(SaveFolder::Choose(Platform::Desktop), "Assets/SavePc/");
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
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
