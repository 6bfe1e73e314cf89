// The saves list: one entry per save file of the folder (made if missing), rebuilt from scratch,
// labelled up to the first point, opening the map named in the file with the save loaded there,
// deleting its own file (with nothing to ask with, at once); damaged files, saves beyond the limits
// and saves made for a scene that is no map listed as such, deletable but not openable; stale
// temporary files cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "engine/app/SceneLoader.h"
#include "engine/scene/Binding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SavesList.h"
#include "tests/game/SavesListFixture.h"
#include "tests/game/SaveFolderPaths.h"

namespace {

using namespace engine;
using game::LoadButton;
using game::SavesList;

class SavesListTest : public testing_support::SavesListFixture {};

TEST_F(SavesListTest, WithNoSavesTheFolderIsMadeAndTheListIsEmpty) {
  std::filesystem::remove_all(Scratch() / "Assets");
  BuildMenu();
  Frames(1);
  EXPECT_EQ(list->folder(), testing_support::SaveFolderText());
  EXPECT_TRUE(std::filesystem::is_directory(Folder()));
  EXPECT_TRUE(list->buttons.empty());
  EXPECT_EQ(Shown(), 0u);
}

// Every file ending in ".xml" is listed, one called just ".xml" too (with an empty label, as a
// leading point gives).
TEST_F(SavesListTest, EveryXmlFileIsListedOnceByItsNameUpToTheFirstPoint) {
  WriteSave("fort.xml", "<Sunvale />");
  WriteSave("my.best.xml", "<Sunvale />");
  WriteSave(".hidden.xml", "<Sunvale />");
  WriteSave(".xml", "<Sunvale />");
  WriteSave("notes.txt", "not a save");
  WriteSave("fort.xml.tmp", "<Sun");  // what an interrupted save leaves
  WriteSave("upper.XML", "<Sunvale />");
  std::filesystem::create_directories(Folder() / "folder.xml");
  BuildMenu();
  Frames(1);
  std::vector<std::string> listed;
  for (LoadButton* e : Entries()) listed.push_back(e->file_name + " as \"" + e->save_name + "\"");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{".hidden.xml as \"\"", ".xml as \"\"", "fort.xml as \"fort\"",
                                              "my.best.xml as \"my\""}));
  EXPECT_EQ(Label(EntryFor("my.best.xml")), "my");
  EXPECT_TRUE(Own(EntryFor(".xml"))->interactable) << "it opens like any other";
  EXPECT_EQ(EntryFor("fort.xml")->saveList.Get(), list);
  EXPECT_EQ(Shown(), 4u);

  list->GetListSaves();  // the saves screen shown again, twice
  list->GetListSaves();
  Frames(1);
  EXPECT_EQ(list->buttons.size(), 4u);
  EXPECT_EQ(Shown(), 4u) << "rebuilt, not doubled";
  EXPECT_EQ(SavesList::ReadStringWithoutPoint("a.b.c"), "a");
  EXPECT_EQ(SavesList::ReadStringWithoutPoint("none"), "none");
}

TEST_F(SavesListTest, AnEntryOpensTheMapNamedInTheFileWithTheSaveLoaded) {
  WriteSave("island.xml", "<Sunvale>\n  <Crate Px=\"3\" Py=\"6\" Pz=\"-15\" />\n</Sunvale>\n");
  Preferences::SetString("Level", "");
  BuildMenu();
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 1u);
  EXPECT_EQ(Entries()[0]->map, "Sunvale");

  // A click stores the file under "Level" and opens its map, as the main menu's LoadLevelFile
  // does, and the save is rebuilt in that map.
  list->buttons[0]->Press();
  EXPECT_EQ(Preferences::GetString("Level"), "island.xml");
  Frames(2);
  EXPECT_EQ(World::Active().name(), "Sunvale");
  bool found = false;
  for (SceneObject* o : SceneObject::FindAllTagged("WeldObject"))
    found = found || (o->name == "Crate" && glm::distance(o->transform()->position(), {3, 6, -15}) < 0.01f);
  EXPECT_TRUE(found) << "the saved crate stands in the map";
}

// Only the maps of the map choice open from a save: a shared save whose root names a test scene,
// the menu, the start-up scene or a scene that does not exist is listed as made for an unknown map,
// cannot be clicked, and says why when opened.
TEST_F(SavesListTest, ASaveMadeForASceneThatIsNoMapIsListedButDoesNotOpen) {
  for (const char* root : {"Walkers", "Otherland", "Menu", "Startup"})
    WriteSave(std::string("for_") + root + ".xml", std::string("<") + root + "><Box Px=\"1\" /></" + root + ">");
  Preferences::SetString("Level", "before.xml");
  BuildMenu();
  Text* notice = Make("Notice")->Add<Text>();
  notice->text = "Pick a build";
  list->notice = notice;
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    LoadButton* entry = Entries()[i];
    EXPECT_EQ(Label(entry), entry->save_name + " (made for an unknown map)");
    EXPECT_FALSE(list->buttons[i]->interactable) << entry->file_name;
    list->buttons[i]->Press();  // a click does nothing: the button takes none
    entry->Open();
    EXPECT_NE(notice->text.find("cannot be opened"), std::string::npos) << notice->text;
  }
  Frames(1);
  EXPECT_EQ(World::Active().name(), "Menu");
  EXPECT_EQ(Preferences::GetString("Level"), "before.xml");
  list->GetListSaves();  // shown again: the notice gives way to the list's own line
  EXPECT_EQ(notice->text, "Pick a build");
  EXPECT_TRUE(list->last_notice().empty());
}

// A save beyond the limits is listed as too large without being loaded: more objects than a save
// holds, a group of more parts than a group holds, a file larger than a save may be.
TEST_F(SavesListTest, ASaveBeyondTheLimitsIsListedAsTooLarge) {
  std::string many = "<Sunvale>";
  for (size_t i = 0; i <= game::SaveDocument::kMaxObjects; ++i) many += "<Box/>";
  WriteSave("many.xml", many + "</Sunvale>");
  std::string group = "<Sunvale><Box>";
  for (size_t i = 0; i <= game::SaveDocument::kMaxPartsPerGroup; ++i) group += "<Plank/>";
  WriteSave("group.xml", group + "</Box></Sunvale>");
  WriteSave("huge.xml", "<Sunvale><!--" + std::string(game::SaveDocument::kMaxFileBytes, ' ') + "--></Sunvale>");
  std::string fits = "<Sunvale><Box>";
  for (size_t i = 0; i < game::SaveDocument::kMaxPartsPerGroup; ++i) fits += "<Plank/>";
  WriteSave("fits.xml", fits + "</Box></Sunvale>");
  BuildMenu();
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 4u);
  EXPECT_EQ(Label(EntryFor("fits.xml")), "fits");
  EXPECT_TRUE(Own(EntryFor("fits.xml"))->interactable);
  for (const char* file : {"group.xml", "huge.xml", "many.xml"}) {
    LoadButton* entry = EntryFor(file);
    EXPECT_EQ(Label(entry), entry->save_name + " (too large)");
    EXPECT_FALSE(Own(entry)->interactable);
    EXPECT_NE(entry->problem.find("can only be deleted"), std::string::npos) << entry->problem;
  }
  EXPECT_NE(EntryFor("group.xml")->problem.find("group"), std::string::npos) << EntryFor("group.xml")->problem;
  EXPECT_NE(EntryFor("huge.xml")->problem.find("kB"), std::string::npos) << EntryFor("huge.xml")->problem;
  EXPECT_NE(EntryFor("many.xml")->problem.find("10000 objects"), std::string::npos) << EntryFor("many.xml")->problem;
}

// What stopped saves left in the folder goes when the list is built: the old fixed temporary name
// (a link planted there included, removed as a link) and unique ones older than a minute.
TEST_F(SavesListTest, StaleTemporaryFilesOfSavesAreCleared) {
  WriteSave("fort.xml", "<Sunvale />");
  WriteSave("fort.xml.k3v9x0qa.tmp", "<Sun");
  WriteSave("fort.xml.b7c2m4zz.tmp", "<Sun");  // a save going on in another game right now
  const bool aged = testing_support::MakeOld((Folder() / "fort.xml.k3v9x0qa.tmp").string(), std::chrono::minutes(5));
  std::ofstream(Scratch() / "outside.txt") << "outside";
  std::filesystem::create_symlink(Scratch() / "outside.txt", Folder() / "fort.xml.tmp");
  BuildMenu();
  Frames(1);
  if (aged) EXPECT_FALSE(std::filesystem::exists(Folder() / "fort.xml.k3v9x0qa.tmp"));
  EXPECT_FALSE(std::filesystem::is_symlink(Folder() / "fort.xml.tmp"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "fort.xml.b7c2m4zz.tmp"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "fort.xml"));
  EXPECT_EQ(ReadText(Scratch() / "outside.txt"), "outside");
}

TEST_F(SavesListTest, DeletingAnEntryRemovesItsFileAndNothingElse) {
  WriteSave("a.xml", "<Sunvale />");
  WriteSave("b.xml", "<Sunvale />");
  WriteSave("notes.txt", "kept");
  BuildMenu();
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 2u);
  CountFlushes();
  DeleteControl(EntryFor("a.xml"))->Press();
  EXPECT_EQ(Flushes(), 1) << "the browser's data folder is flushed after a delete";
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "a.xml"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "b.xml"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));
  ASSERT_EQ(list->buttons.size(), 1u);
  EXPECT_EQ(Entries()[0]->file_name, "b.xml");
  EXPECT_EQ(Shown(), 1u);

  std::filesystem::remove(Folder() / "b.xml");  // gone before its delete control is pressed
  DeleteControl(Entries()[0])->Press();
  Frames(1);
  EXPECT_TRUE(list->buttons.empty());
  for (const char* outside : {"../notes.txt", "..", "/etc/hostname"}) list->DeleteFile(outside);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));
}

TEST_F(SavesListTest, ADeleteThatFailsSaysSoAndKeepsTheEntry) {
  WriteSave("fort.xml", "<Sunvale />");
  BuildMenu();
  Text* notice = Make("Notice")->Add<Text>();
  list->notice = notice;
  list->move_file = [](const std::filesystem::path&, const std::filesystem::path&, std::error_code& ec) {
    ec = std::make_error_code(std::errc::read_only_file_system);
  };
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 1u);
  DeleteControl(Entries()[0])->Press();
  Frames(1);
  EXPECT_NE(notice->text.find("\"fort\" could not be deleted"), std::string::npos) << notice->text;
  EXPECT_EQ(list->last_notice(), notice->text);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "fort.xml"));
  EXPECT_EQ(list->buttons.size(), 1u);
}

TEST_F(SavesListTest, ADamagedSaveIsListedDeletableButDoesNotOpen) {
  WriteSave("broken.xml", "<Sunvale><Box");
  WriteSave("empty.xml", "");
  WriteSave("good.xml", "<Sunvale />");
  Preferences::SetString("Level", "before.xml");
  BuildMenu();
  Frames(1);
  ASSERT_EQ(list->buttons.size(), 3u);
  LoadButton* broken = EntryFor("broken.xml");
  EXPECT_TRUE(broken->damaged);
  EXPECT_TRUE(EntryFor("empty.xml")->damaged);
  EXPECT_FALSE(EntryFor("good.xml")->damaged);
  EXPECT_EQ(Label(broken), "broken (damaged)");
  EXPECT_FALSE(Own(broken)->interactable);
  broken->Open();
  Frames(1);
  EXPECT_EQ(World::Active().name(), "Menu") << "no map opens";
  EXPECT_EQ(Preferences::GetString("Level"), "before.xml");
  DeleteControl(broken)->Press();
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "broken.xml"));
  EXPECT_EQ(list->buttons.size(), 2u);
}

}  // namespace
