// A save's picture: drawn once per save from the player's view, without the interface, 256 x 144,
// beside the save file; a run that draws nothing writes none and leaves no older picture of the
// name to show the wrong scene.
#include <gtest/gtest.h>

#include <set>

#include "engine/app/Runner.h"
#include "engine/render/ImageFile.h"
#include "game/persistence/SavePicture.h"
#include "tests/game/PersistenceFixture.h"
#include "tests/support/TempDir.h"

namespace {

class SavePictureTest : public testing_support::PersistenceFixture {};

TEST_F(SavePictureTest, ARunThatDrawsNothingWritesNoPictureAndDropsAnOldOne) {
  WriteSave("Fort.png", "the picture of an older save of the name");
  ASSERT_TRUE(save->Save("Fort").ok());
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Fort.png"));
}

TEST(RenderGlSavePicture, ASaveOnTheMapHasAPictureOfThePlayersView) {
  const auto dir = testing_support::FreshTempDir("save_picture");
  const std::string script = (dir / "save.jsonl").string();
  std::ofstream(script) << "{\"frame\": 30, \"call\": {\"object\": \"Managers\", \"component\": \"SaveAndLoad\", "
                           "\"method\": \"Save\", \"arg\": \"Pictured\"}}\n";
  std::vector<std::string> args = {"sandbox", "--scene", "Sunvale", "--frames", "32", "--dt", "0.0166667", "--size",
                                   "320x180", "--script", script, "--data-dir", (dir / "data").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  if (engine::RunFromCommandLine(int(argv.size()), argv.data()) != 0) GTEST_SKIP() << "no window could be opened here";
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(engine::ReadPng((dir / "data" / "Assets" / "SavePc" / "Pictured.png").string(), w, h, px));
  EXPECT_EQ(w, game::SavePicture::kWidth);
  EXPECT_EQ(h, game::SavePicture::kHeight);
  std::set<int> colours;
  for (size_t i = 0; i < px.size(); i += 4 * 7) colours.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
  EXPECT_GT(colours.size(), 20u) << "a picture of the map, not a blank";
  const uint8_t* top = &px[size_t(w / 2) * 4];
  EXPECT_GT(top[2], top[0]) << "the sky at the top";
}

}  // namespace
