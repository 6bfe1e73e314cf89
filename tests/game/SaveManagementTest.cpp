// What the saves list does with a save besides opening it: shows its picture (its own, else the
// map's), map and date, newest first; deletes it after one question into the trash, where the last
// deletion can be undone and the next start empties it; renames it under the save dialog's rules;
// exports it with its picture, never over a file of the player's.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "engine/render/ImageFile.h"
#include "game/persistence/SaveExport.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveFolder.h"
#include "game/persistence/SaveName.h"
#include "game/persistence/SavePicture.h"
#include "tests/game/SavesListFixture.h"

namespace {

using namespace engine;
using game::LoadButton;
using game::SaveFiles;

class SaveManagementTest : public testing_support::SavesListFixture {
 protected:
  /// A picture file of `width` × `height` opaque pixels.
  void WritePicture(const std::string& file, int width = 16, int height = 9) {
    std::filesystem::create_directories(Folder());
    ASSERT_TRUE(WritePng((Folder() / file).string(), width, height, std::vector<uint8_t>(size_t(width) * height * 4, 200)));
  }
  std::filesystem::path Trash() const { return Folder() / "Trash"; }
  size_t InTrash() const {
    std::error_code ec;
    size_t n = 0;
    for (std::filesystem::directory_iterator it(Trash(), ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
  }
};

TEST_F(SaveManagementTest, TheListShowsPicturesMapsAndDatesNewestFirst) {
  WriteSave("Old.xml", "<Sunvale />");
  WriteSave("Middle.xml", "<Sunvale />");
  WriteSave("New.xml", "<Sunvale />");
  WriteSave("Elsewhere.xml", "<Walkers />");
  WritePicture("Middle.png");
  WriteSave("New.png", "no picture at all");  // damaged: the map's shows instead
  WritePicture("Old.png", game::SavePicture::kMaxSide + 1, 2);  // beyond the limit: not read
  const bool dated = testing_support::MakeOld((Folder() / "Old.xml").string(), std::chrono::hours(48)) &&
                     testing_support::MakeOld((Folder() / "Middle.xml").string(), std::chrono::hours(24)) &&
                     testing_support::MakeOld((Folder() / "Elsewhere.xml").string(), std::chrono::hours(72));
  BuildMenu();
  Frames(1);
  if (dated) EXPECT_EQ(Listed(), (std::vector<std::string>{"New.xml", "Middle.xml", "Old.xml", "Elsewhere.xml"}));
  for (LoadButton* e : Entries()) {
    SCOPED_TRACE(e->file_name);
    EXPECT_EQ(e->written, SaveFiles::DateText(SaveFiles::WrittenAt((Folder() / e->file_name).string())));
    EXPECT_FALSE(e->written.empty());
  }
  LoadButton* middle = EntryFor("Middle.xml");
  EXPECT_TRUE(middle->has_picture()) << "its own picture";
  EXPECT_EQ(TextureStore::Size(middle->picture->texture()), glm::ivec2(16, 9));
  EXPECT_EQ(middle->details->text, "Sunvale  \u00b7  " + middle->written);
  for (const char* fallback : {"New.xml", "Old.xml"}) {
    LoadButton* e = EntryFor(fallback);
    EXPECT_FALSE(e->has_picture()) << fallback;
    EXPECT_EQ(e->picture->textureName, "pictures/Sunvale.png") << fallback << ": the map's picture";
  }
  LoadButton* elsewhere = EntryFor("Elsewhere.xml");
  EXPECT_FALSE(elsewhere->picture->scene_object()->active_self()) << "no map, no picture";
  EXPECT_EQ(elsewhere->details->text, "Walkers  \u00b7  " + elsewhere->written + "  \u00b7  cannot be opened");

  // A picture that changes is read again, also where the file system gives it its old time (coarse
  // times: node's, FAT's); one that goes leaves the map's in its place.
  const auto old_time = std::filesystem::last_write_time(Folder() / "New.png");
  WritePicture("New.png", 8, 8);
  std::error_code ec;
  std::filesystem::last_write_time(Folder() / "New.png", old_time, ec);
  std::filesystem::remove(Folder() / "Middle.png");
  list->GetListSaves();
  Frames(1);
  EXPECT_TRUE(EntryFor("New.xml")->has_picture());
  EXPECT_FALSE(EntryFor("Middle.xml")->has_picture());
}

TEST_F(SaveManagementTest, ADeleteAsksOnceAndTheLastOneCanBeUndoneUntilTheNextStart) {
  WriteSave("Fort.xml", "<Sunvale />");
  WritePicture("Fort.png");
  WriteSave("Tower.xml", "<Sunvale />");
  BuildMenu(true);
  Frames(1);
  EXPECT_FALSE(Shown(list->confirm));
  EXPECT_FALSE(Shown(list->undo_bar));

  DeleteControl(EntryFor("Fort.xml"))->Press();
  ASSERT_TRUE(Shown(list->confirm)) << "it asks first";
  EXPECT_EQ(list->confirm_text->text, "Delete \"Fort\"?");
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));
  list->CancelDelete();
  EXPECT_FALSE(Shown(list->confirm));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));
  list->ConfirmDelete();  // nothing asked: nothing happens
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));

  DeleteControl(EntryFor("Fort.xml"))->Press();
  list->ConfirmDelete();
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Fort.xml"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Fort.png")) << "its picture goes with it";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Tower.xml"}));
  EXPECT_EQ(InTrash(), 2u);
  ASSERT_TRUE(Shown(list->undo_bar));
  EXPECT_EQ(list->undo_text->text, "Deleted \"Fort\".");

  // Only the last deletion comes back.
  list->AskDelete("Tower.xml");
  list->ConfirmDelete();
  EXPECT_EQ(list->undo_text->text, "Deleted \"Tower\".");
  list->UndoDelete();
  Frames(1);
  EXPECT_FALSE(Shown(list->undo_bar));
  EXPECT_FALSE(list->CanUndo());
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Tower.xml"}));
  EXPECT_EQ(list->last_notice(), "Brought \"Tower\" back.");

  // A save made under the deleted one's name meanwhile keeps it: the deleted one comes back beside it.
  list->AskDelete("Tower.xml");
  list->ConfirmDelete();
  WriteSave("Tower.xml", "<Sunvale><Box /></Sunvale>");
  list->UndoDelete();
  Frames(1);
  EXPECT_EQ(ReadText(Folder() / "Tower.xml"), "<Sunvale><Box /></Sunvale>");
  EXPECT_EQ(ReadText(Folder() / "Tower (2).xml"), "<Sunvale />");

  // The next start empties the trash: Fort is gone for good.
  FreshMap("Sunvale");
  BuildMenu(true);
  Frames(1);
  EXPECT_EQ(InTrash(), 0u);
  EXPECT_FALSE(list->CanUndo());
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(SaveManagementTest, RenamingFollowsTheSaveDialogsRulesAndNeverTakesAnothersName) {
  WriteSave("Fort.xml", "<Sunvale />");
  WritePicture("Fort.png");
  WriteSave("Tower.xml", "<Sunvale />");
  const bool dated = testing_support::MakeOld((Folder() / "Fort.xml").string(), std::chrono::hours(5));
  const int64_t written = SaveFiles::WrittenAt((Folder() / "Fort.xml").string());
  BuildMenu(true);
  Frames(1);
  for (const char* refused : {"", "  ", "a/b", "b\\c", "what?", "CON", "..", "\x01"}) {
    EXPECT_FALSE(list->RenameFile("Fort.xml", refused)) << refused;
    EXPECT_EQ(list->last_notice(), game::SaveName::Refusal(refused)) << refused;
  }
  EXPECT_FALSE(list->RenameFile("Fort.xml", "Tower"));
  EXPECT_NE(list->last_notice().find("is there already"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml"));

  // Through the dialog: the field starts with the name; a refused name keeps the dialog open.
  list->BeginRename("Fort.xml");
  ASSERT_TRUE(Shown(list->rename));
  EXPECT_EQ(list->rename_field->text(), "Fort");
  list->rename_field->SetText("Fort|2");
  list->ConfirmRename();
  EXPECT_TRUE(Shown(list->rename));
  EXPECT_EQ(list->rename_notice->text, game::SaveName::Refusal("Fort|2"));
  list->rename_field->SetText("Castle «1»");
  list->ConfirmRename();
  Frames(1);
  EXPECT_FALSE(Shown(list->rename));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Castle «1».xml"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Castle «1».png")) << "the picture follows";
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Fort.xml"));
  if (dated) EXPECT_EQ(SaveFiles::WrittenAt((Folder() / "Castle «1».xml").string()), written) << "its date stays";
  EXPECT_EQ(list->last_notice(), "Renamed \"Fort\" to \"Castle «1»\".");
  EXPECT_NE(EntryFor("Castle «1».xml"), nullptr);

  // A name that is no UTF-8 text can be given a readable one.
  WriteSave("bad\xff.xml", "<Sunvale />");
  list->GetListSaves();
  EXPECT_TRUE(list->RenameFile("bad\xff.xml", "Readable"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Readable.xml"));
}

TEST_F(SaveManagementTest, ExportCopiesTheSaveAndItsPictureWithoutReplacingAnything) {
  WriteSave("Fort.xml", "<Sunvale />");
  WritePicture("Fort.png");
  const auto out = Scratch() / "Downloads";
  std::filesystem::create_directories(out);
  std::ofstream(out / "Fort.xml") << "the player's own file";
  const game::SaveExport::Outcome first = game::SaveExport::ExportInto(Folder().string() + "/", "Fort.xml", out.string());
  ASSERT_TRUE(first.ok) << first.notice;
  EXPECT_EQ(first.path, (out / "Fort (2).xml").string());
  EXPECT_EQ(first.notice, "Exported \"Fort\" to " + first.path + ".");
  EXPECT_EQ(ReadText(out / "Fort.xml"), "the player's own file");
  EXPECT_EQ(ReadText(out / "Fort (2).xml"), "<Sunvale />");
  EXPECT_TRUE(std::filesystem::exists(out / "Fort (2).png"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Fort.xml")) << "the save stays";
  for (const char* file : {"Gone.xml", "../Fort.xml"})
    EXPECT_FALSE(game::SaveExport::ExportInto(Folder().string() + "/", file, out.string()).ok) << file;
  EXPECT_FALSE(game::SaveExport::ExportInto(Folder().string() + "/", "Fort.xml", "").ok) << "no home";
}

}  // namespace
