// The save dialog of the interface manager: the typed name goes to the scene writer, and the
// dialog's notice says what became of the save (saved, refused, failed), with nothing written
// unless it was saved.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/SaveName.h"
#include "tests/game/PersistenceFixture.h"

using namespace engine;
using namespace game;

namespace {

class SaveDialogTest : public testing_support::PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    gui->saveAndLoad = save;
    notice = Make("Notice")->Add<Text>();
    gui->save_notice = notice;
    Spawn("Box", {0, 1, 4});
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Scratch(), ec))
      if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), Scratch()).string());
    return out;
  }
  Text* notice = nullptr;
};

TEST_F(SaveDialogTest, TheTypedNameIsSavedOrRefusedAndTheNoticeSaysWhich) {
  struct Case {
    std::optional<std::string> typed;
    std::string file;  // written into the save folder; empty: nothing is written anywhere
    std::string notice;
  };
  const Case cases[] = {
      {std::nullopt, "", SaveName::Refusal("")},
      {"", "", SaveName::Refusal("")},
      {"   ", "", SaveName::Refusal("   ")},
      {"a/b", "", SaveName::Refusal("a/b")},
      {"..", "", SaveName::Refusal("..")},
      {std::string(101, 'x'), "", SaveName::Refusal(std::string(101, 'x'))},
      {"My fort", "My fort.xml", "Saved as \"My fort\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(nothing typed)"));
    std::filesystem::remove_all(Folder());
    if (c.typed) gui->SetFileName(*c.typed);
    Log::ClearRecent();
    gui->Save();
    EXPECT_EQ(notice->text, c.notice);
    EXPECT_FALSE(notice->text.empty());
    const auto lines = Log::Recent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[info] " + SaveName::Printable(c.typed.value_or(""))) << "the name goes to the log first";
    if (c.file.empty())
      EXPECT_TRUE(Files().empty()) << "nothing written anywhere";
    else
      EXPECT_TRUE(std::filesystem::is_regular_file(Folder() / c.file));
  }
}

TEST_F(SaveDialogTest, AFailedSaveSaysSoAndKeepsTheEarlierFile) {
  gui->SetFileName("Fort");
  gui->Save();
  const std::string earlier = ReadText(Folder() / "Fort.xml");
  ASSERT_FALSE(earlier.empty());
  SceneObject* loose = Make("Crate");  // a free-standing object the writer cannot write: no body
  loose->tag = "WeldObject";
  gui->Save();
  EXPECT_EQ(notice->text, save->last_notice());
  EXPECT_NE(notice->text.find("Crate"), std::string::npos) << notice->text;
  EXPECT_FALSE(save->last_save().ok());
  EXPECT_EQ(ReadText(Folder() / "Fort.xml"), earlier);
}

}  // namespace
