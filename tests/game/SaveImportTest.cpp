// Saves taken in from elsewhere: files the player hands over (dropped or picked) and files placed in
// the save folder's Import folder come in under safe names no save has yet, their pictures with
// them; a damaged or hostile file is listed as damaged and opens nothing; what is no save, or
// larger than a save may be, is left alone; every case is told in the list's notice.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/PlayerFiles.h"
#include "engine/render/ImageFile.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/SaveName.h"
#include "tests/game/SavesListFixture.h"

namespace {

using namespace engine;
using game::SaveImport;

class SaveImportTest : public testing_support::SavesListFixture {
 protected:
  /// A file of the player's outside the game.
  std::string Outside(const std::string& name, const std::string& text) {
    const auto dir = Scratch() / "outside";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
};

TEST(SaveImportNames, AForeignFileNameBecomesASafeSaveName) {
  const std::string long_name(300, 'a');
  struct Case {
    std::string file, safe;
  } cases[] = {
      {"Fort.xml", "Fort"},
      {"Fort.XML", "Fort"},
      {"my.best.xml", "my.best"},
      {"../../etc/passwd.xml", "passwd"},
      {"C:\\Users\\me\\Fort.xml", "Fort"},
      {"a<b>c:d\"e|f?g*h.xml", "a_b_c_d_e_f_g_h"},
      {"tab\there\x01.xml", "tab_here_"},
      {"  .hidden. .xml", "hidden"},
      {"CON.xml", "_CON"},
      {"lpt1.xml", "_lpt1"},
      {"\xff\xfe.xml", "__"},
      {".xml", SaveImport::kFallbackName},
      {"...xml", SaveImport::kFallbackName},
      {"Ünïcødé 城.xml", "Ünïcødé 城"},
      {long_name + ".xml", std::string(game::SaveName::kMaxCharacters - 8, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::SaveName::Printable(c.file));
    const std::string safe = SaveImport::SafeName(c.file);
    EXPECT_EQ(safe, c.safe);
    EXPECT_EQ(game::SaveName::Refusal(safe), "");
  }
}

// Handed over at once (one drop): a save with its picture, a damaged save with a hostile name, a
// file that is no save, one too large to have been read, and a save whose name a save has already.
TEST_F(SaveImportTest, HandedFilesComeInUnderSafeFreeNamesAndDamagedOnesAreListedAsSuch) {
  WriteSave("Fort.xml", "<Sunvale />");
  BuildMenu(true);
  Frames(1);
  std::vector<uint8_t> pixels(4 * 4 * 4, 90);
  const std::string picture = (Scratch() / "Tower.png").string();
  ASSERT_TRUE(WritePng(picture, 4, 4, pixels));
  const std::string copy = Outside("copy-of-hostile", "<Sunvale><Box");  // the browser's copy of a file
  PlayerFiles::Hand({"Tower.xml", Outside("Tower.xml", "<Sunvale><Box Px=\"2\" /></Sunvale>"), 30, false});
  PlayerFiles::Hand({"Tower.png", picture, 100, false});
  PlayerFiles::Hand({"../../<evil>|name.xml", copy, 13, true});
  PlayerFiles::Hand({"notes.txt", Outside("notes.txt", "hello"), 5, false});
  PlayerFiles::Hand({"Huge.xml", "", game::SaveDocument::kMaxFileBytes + 1, false});
  PlayerFiles::Hand({"Fort.xml", Outside("Fort.xml", "<Sunvale><Ball /></Sunvale>"), 26, false});
  Frames(1);  // the list takes them in

  EXPECT_FALSE(PlayerFiles::Waiting());
  EXPECT_EQ(ReadText(Folder() / "Tower.xml"), "<Sunvale><Box Px=\"2\" /></Sunvale>");
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Tower.png")) << "its picture came with it";
  EXPECT_TRUE(std::filesystem::exists(Scratch() / "outside" / "Tower.xml")) << "a dropped file is copied, not taken";
  EXPECT_EQ(ReadText(Folder() / "_evil__name.xml"), "<Sunvale><Box");
  EXPECT_FALSE(std::filesystem::exists(copy)) << "the copy made for the game goes";
  EXPECT_EQ(ReadText(Folder() / "Fort.xml"), "<Sunvale />") << "never over a save";
  EXPECT_EQ(ReadText(Folder() / "Fort (2).xml"), "<Sunvale><Ball /></Sunvale>");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "notes.txt"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Huge.xml"));

  ASSERT_NE(EntryFor("_evil__name.xml"), nullptr);
  EXPECT_TRUE(EntryFor("_evil__name.xml")->damaged);
  EXPECT_FALSE(Own(EntryFor("_evil__name.xml"))->interactable);
  EXPECT_TRUE(EntryFor("Tower.xml")->has_picture());
  EXPECT_EQ(Entries().size(), 4u);
  const std::string& said = list->last_notice();
  for (const char* part : {"Imported \"Tower\".", "Imported \"_evil__name\", which is damaged and can only be deleted.",
                           "\"notes.txt\" is not a save file", "\"Huge.xml\" is too large", "Imported \"Fort (2)\"."})
    EXPECT_NE(said.find(part), std::string::npos) << part << " in: " << said;
}

TEST_F(SaveImportTest, TheImportFoldersSavesAreTakenInWhenTheListIsBuilt) {
  BuildMenu();
  Frames(1);
  const auto import = Folder() / "Import";
  ASSERT_TRUE(std::filesystem::is_directory(import)) << "made, so that the player finds it";
  std::ofstream(import / "Shared Fort.XML") << "<Sunvale />";
  ASSERT_TRUE(WritePng((import / "Shared Fort.png").string(), 2, 2, std::vector<uint8_t>(16, 255)));
  std::ofstream(import / "readme.txt") << "mine";
  std::ofstream(import / "huge.xml") << "<Sunvale><!--" << std::string(game::SaveDocument::kMaxFileBytes, ' ') << "--></Sunvale>";
  list->GetListSaves();
  Frames(1);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Shared Fort.xml"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Shared Fort.png"));
  EXPECT_FALSE(std::filesystem::exists(import / "Shared Fort.XML")) << "moved in";
  EXPECT_TRUE(std::filesystem::exists(import / "readme.txt")) << "what is no save stays";
  EXPECT_TRUE(std::filesystem::exists(import / "huge.xml")) << "too large: it stays where it is";
  ASSERT_NE(EntryFor("Shared Fort.xml"), nullptr);
  EXPECT_TRUE(EntryFor("Shared Fort.xml")->has_picture());
  EXPECT_NE(list->last_notice().find("Imported \"Shared Fort\"."), std::string::npos) << list->last_notice();
  EXPECT_NE(list->last_notice().find("\"huge.xml\" is too large"), std::string::npos) << list->last_notice();
}

// Files dropped onto the window while a map is played are taken in at once, and the map's save page
// says so.
TEST_F(SaveImportTest, AFileDroppedWhilePlayingIsImportedAndTheSavePageSaysSo) {
  save->notice = Make("SavePageNotice")->Add<Text>();
  PlayerFiles::Hand({"Fort.xml", Outside("Fort.xml", "<Sunvale />"), 11, false});
  Frames(1);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));
  EXPECT_EQ(save->notice->text, "Imported \"Fort\". The saves list of the main menu shows them.");
}

}  // namespace
