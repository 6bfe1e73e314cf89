// The save file: the exact text of a fixed scene (a weld group with a thruster and a hover ball
// among its parts, a dynamite root, a frozen prop, a ragdoll with a frozen limb), the number text
// of attribute values, replacing a save, refused names, failures that write nothing, and saves
// interrupted between writing and renaming (by a failure, and by a killed process) that leave the
// earlier file whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <pugixml.hpp>

#include "game/gadgets/Dynamite.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Thruster.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/SaveName.h"
#include "game/player/Ragdoll.h"
#include "tests/game/PersistenceFixture.h"

namespace {

using namespace engine;
using game::SaveResult;

std::string Repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class SaveFileTest : public testing_support::PersistenceFixture {
 protected:
  /// The fixed scene of the expected file.
  void BuildFixedScene() {
    SceneObject* box = Spawn("Box", {1, 2, 3});
    BodyOf(box)->SetVelocity({0.5f, -1.25f, 0});
    Weld(Spawn("Plank", {1, 2.75f, 3}), box);
    SceneObject* thruster = Spawn("Thruster", {1.5f, 2, 3}, {0, 270, 0});
    auto* t = thruster->Get<game::Thruster>();
    t->push_button = 1, t->pull_button = 2, t->force = 800;
    Weld(thruster, box);
    SceneObject* ball = Spawn("HoverBall", {1, 3, 3});
    auto* h = ball->Get<game::HoverBall>();
    h->up_button = 3, h->down_button = 4, h->speed = 2, h->height = 5.5f;
    Weld(ball, box);
    // Under an untagged mount: a tagged part one level deeper (written among the group's parts,
    // placed relative to the mount), an inactive part (not written); the mount is not written.
    SceneObject* mount = Make("Mount", box);
    mount->transform()->SetLocalPosition({0, 0, -0.5f});
    SceneObject* deep = Spawn("Weight", {0, 0, 0});
    Weld(deep, box);
    deep->transform()->SetParent(mount->transform(), false);
    deep->transform()->SetLocalPosition({0.00001f, 1, 0});
    SceneObject* hidden = Spawn("Ball", {1, 2, 3});
    Weld(hidden, mount);
    hidden->SetActive(false);
    // A stick of dynamite inside the group is a part like any other: no "Button" or "Time".
    Weld(Spawn("Dynamite", {1, 2, 2}), box);

    SceneObject* dynamite = Spawn("Dynamite", {-4, 0.25f, 2});
    auto* d = dynamite->Get<game::Dynamite>();
    d->butNum = 5, d->time = 3.5f;

    SceneObject* frozen = Spawn("Crate", {0, 0.5f, -6}, {0, 45, 0});
    BodyOf(frozen)->SetIsKinematic(true);
    BodyOf(frozen)->SetUseGravity(false);

    Spawn("BeachBall", {2, 0.5f, 8});
    SceneObject* ragdoll = Spawn("Ragdoll", {10, 0, 0});
    ragdoll->Get<game::Ragdoll>()->body_parts[2]->SetIsKinematic(true);  // the head, frozen
  }
};

TEST_F(SaveFileTest, AFixedSceneIsWrittenExactly) {
  BuildFixedScene();
  const SaveResult result = save->Save("fixed");
  ASSERT_TRUE(result.ok()) << result.notice;
  EXPECT_EQ(result.status, SaveResult::Status::Saved);
  EXPECT_EQ(result.file, "fixed.xml");
  EXPECT_EQ(result.notice, "Saved as \"fixed\".");
  EXPECT_EQ(ReadText(Folder() / "fixed.xml"), ReadText(std::string(SANDBOX_TEST_DATA_DIR) + "/persistence/fixed_scene.xml"));
  EXPECT_TRUE(save->objsSave.empty()) << "the working list is emptied after each save";
  EXPECT_EQ(save->last_notice(), result.notice);
}

TEST_F(SaveFileTest, AnEmptyMapIsItsElementInTheShortForm) {
  Make("Ground");  // untagged objects are not saved
  ASSERT_TRUE(save->Save("empty").ok());
  EXPECT_EQ(ReadText(Folder() / "empty.xml"), "<Sunvale />\n");
}

TEST_F(SaveFileTest, InactiveFreeStandingObjectsAreNotWritten) {
  // A prop of each tag and a ragdoll switched off (gone from the player's world), beside one that plays.
  for (const char* name : {"Crate", "BeachBall", "Ragdoll"}) Spawn(name, {0, 1, 0})->SetActive(false);
  Spawn("Crate", {3, 1, 0});
  ASSERT_TRUE(save->Save("shown").ok());
  const std::string text = ReadText(Folder() / "shown.xml");
  EXPECT_EQ(text.find("<BeachBall"), std::string::npos);
  EXPECT_EQ(text.find("<Ragdoll"), std::string::npos);
  const size_t crate = text.find("<Crate Px=\"3\"");
  EXPECT_NE(crate, std::string::npos);
  EXPECT_EQ(text.find("<Crate", crate + 1), std::string::npos) << "only the active crate";
}

TEST_F(SaveFileTest, AttributeValuesUseTheGamesNumberText) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.00001f, "1E-05"},      {12345678.f, "1.234568E+07"}, {1234567.f, "1234567"},
                        {0.0001f, "0.0001"},       {1.5f, "1.5"},                {-0.25f, "-0.25"},
                        {-0.0f, "0"},              {123.456789f, "123.4568"},    {9999999.5f, "1E+07"},
                        {0.1f, "0.1"},             {-1e-7f, "-1E-07"},           {3.4028235e38f, "3.402823E+38"}};
  pugi::xml_document document;
  pugi::xml_node e = document.append_child("E");
  for (const Case& c : cases)
    EXPECT_STREQ(game::SaveAndLoad::attribute("F", e, c.value).value(), c.text) << c.value;
  EXPECT_STREQ(game::SaveAndLoad::attribute("I", e, -42).value(), "-42");
  EXPECT_STREQ(game::SaveAndLoad::attribute("B", e, true).value(), "True");
  EXPECT_STREQ(game::SaveAndLoad::attribute("B", e, false).value(), "False");
  EXPECT_STREQ(game::SaveAndLoad::attribute("S", e, std::string("as it is")).value(), "as it is");

  // The same text in a file, from an object's world position.
  Spawn("Box", {0.00001f, 12345678.f, -0.0f});
  ASSERT_TRUE(save->Save("numbers").ok());
  EXPECT_NE(ReadText(Folder() / "numbers.xml").find("<Box Px=\"1E-05\" Py=\"1.234568E+07\" Pz=\"0\" "), std::string::npos);
}

TEST_F(SaveFileTest, SavingAgainUnderANameReplacesTheFile) {
  SceneObject* box = Spawn("Box", {1, 0.5f, 0});
  CountFlushes();
  ASSERT_TRUE(save->Save("fort").ok());
  EXPECT_EQ(Flushes(), 1) << "the browser's data folder is flushed after each save";
  box->transform()->SetPosition({2, 0.5f, 0});
  Spawn("Crate", {0, 0.7f, 4});
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string text = ReadText(Folder() / "fort.xml");
  EXPECT_NE(text.find("<Box Px=\"2\""), std::string::npos);
  EXPECT_NE(text.find("<Crate "), std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1) << "one file, no temporary left";
}

TEST_F(SaveFileTest, RefusedNamesWriteNothingAnywhere) {
  Spawn("Box", {0, 0.5f, 0});
  const std::string refused[] = {"", "   ", "a/b", "a\\b", "/abs", "..", ".", "tab\there", "line\nbreak",
                                 std::string("nul\0x", 5), "del\x7f", "c1\xc2\x85", "bad\xff", std::string(101, 'n'),
                                 Repeat("\xe2\x82\xac", 100) /* 100 characters, too many bytes for a file name */,
                                 // What other systems refuse, so that a save can be copied anywhere.
                                 "CON", "nul", "Aux.best", "com1", "LPT9 ", "prn.xml", "a*b", "what?", "<x>", "a|b",
                                 "a:b", "say \"hi\""};
  for (const std::string& name : refused) {
    const SaveResult result = save->Save(name);
    EXPECT_EQ(result.status, SaveResult::Status::Refused) << name;
    EXPECT_FALSE(result.notice.empty()) << name;
    EXPECT_TRUE(result.file.empty());
  }
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Scratch()))
    if (entry.is_regular_file() && entry.path().parent_path() != Scratch() / "data") written.push_back(entry.path());
  EXPECT_TRUE(written.empty()) << written.front();
  EXPECT_TRUE(!std::filesystem::exists(Folder()) || std::filesystem::is_empty(Folder()));

  // The notice says the real rule: 62 emoji are 62 characters but 248 bytes.
  const std::string emoji = "\xf0\x9f\x9a\x80";
  EXPECT_NE(save->Save(Repeat(emoji.c_str(), 62)).notice.find(std::to_string(game::SaveName::kMaxNameBytes) + " bytes"),
            std::string::npos);

  // Right at the limits, and names kept exactly as typed.
  for (const std::string& name : {std::string(100, 'n'), Repeat("\xc3\xa9", 100), std::string(" padded "), std::string("my.best"),
                                  std::string("\xc3\xa9t\xc3\xa9 \xe2\x80\x94 fort"), Repeat(emoji.c_str(), 59),
                                  std::string("CONSOLE"), std::string("com10"), std::string("LPT0"), std::string("nul_")}) {
    const SaveResult result = save->Save(name);
    EXPECT_TRUE(result.ok()) << name << ": " << result.notice;
    EXPECT_TRUE(std::filesystem::is_regular_file(Folder() / (name + ".xml"))) << name;
  }
}

TEST_F(SaveFileTest, AnObjectThatCannotBeWrittenFailsTheSaveAndKeepsTheOldFile) {
  SceneObject* box = Spawn("Box", {0, 0.5f, 0});
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string before = ReadText(Folder() / "fort.xml");

  SceneObject* bodiless = Make("Prop");
  bodiless->tag = "WeldObject";  // free-standing, tagged, without a body
  SaveResult result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("\"Prop\""), std::string::npos) << result.notice;
  EXPECT_NE(result.notice.find("no body"), std::string::npos) << result.notice;
  EXPECT_TRUE(save->objsSave.empty());
  bodiless->tag = "Untagged";

  box->name = "My Box";  // a space: not an XML name
  result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("\"My Box\""), std::string::npos) << result.notice;
  box->name = "Box";
  Spawn("Thruster", {0, 0, 0})->name = "Thruster<1>";  // a part's name counts too
  SceneObject* part = SceneObject::FindTagged("Thruster");
  Weld(part, box);
  EXPECT_EQ(save->Save("fort").status, SaveResult::Status::Failed);
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), before);
  World::Destroy(part);
  Frames(1);

  OpenMap("");  // a map whose name is no XML name
  Spawn("Box", {0, 0.5f, 0});
  result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("map"), std::string::npos) << result.notice;
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);
}

// A save never holds more than the loader takes: a group of more parts than a group holds, or more
// objects than a save holds (parts counted), fails with a notice and writes nothing.
TEST_F(SaveFileTest, ASaveBeyondTheLimitsIsRefusedWithANotice) {
  SceneObject* box = Spawn("Box", {0, 0.5f, 0});
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string before = ReadText(Folder() / "fort.xml");
  auto parts = [&](SceneObject* group, size_t n) {
    for (size_t i = 0; i < n; ++i) Make("Plank", group)->tag = "WeldObject";
  };
  parts(box, game::SaveDocument::kMaxPartsPerGroup);
  EXPECT_TRUE(save->Save("full").ok()) << "a group right at the limit";
  parts(box, 1);
  SaveResult result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("group of more than 1000 parts"), std::string::npos) << result.notice;
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), before);

  World::Destroy(box);
  Frames(1);
  for (size_t g = 0; g * game::SaveDocument::kMaxPartsPerGroup <= game::SaveDocument::kMaxObjects; ++g)
    parts(Spawn("Box", {static_cast<float>(g) * 2, 0.5f, 0}), game::SaveDocument::kMaxPartsPerGroup - 1);
  result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("More than 10000 objects"), std::string::npos) << result.notice;
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), before);
}

// A number that is not finite in the scene (a hover ball's height run away) is written as 0: every
// value of a save reads back.
TEST_F(SaveFileTest, NoNumberThatCannotBeReadBackIsWritten) {
  SceneObject* box = Spawn("Box", {0, 0.5f, 0});
  SceneObject* ball = Spawn("HoverBall", {0, 1.5f, 0});
  Weld(ball, box);
  ball->Get<game::HoverBall>()->height = std::numeric_limits<float>::infinity();
  ball->Get<game::HoverBall>()->speed = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string text = ReadText(Folder() / "fort.xml");
  EXPECT_NE(text.find("Speed=\"0\" Height=\"0\""), std::string::npos) << text;
  for (const char* bad : {"inf", "Inf", "nan", "NaN"}) EXPECT_EQ(text.find(bad), std::string::npos) << bad;
}

// What the dialog says when the storage fails: the reason in words, and whether an earlier save of
// the name is kept (a full disk with no earlier save keeps nothing).
TEST_F(SaveFileTest, AFailedWriteSaysWhyAndWhetherAnEarlierSaveIsKept) {
  struct Case {
    int error_number;
    bool earlier;
    const char* expected;
  };
  for (const Case& c : {Case{ENOSPC, true, "(the storage is full); the earlier save of this name is kept."},
                        Case{ENOSPC, false, "(the storage is full); nothing was saved."},
                        Case{EROFS, false, "(the save folder cannot be written to); nothing was saved."},
                        Case{EACCES, true, "(the save folder cannot be written to); the earlier save"},
                        Case{0, false, "(it was stopped); nothing was saved."}}) {
    const std::string notice = game::SaveAndLoad::WriteFailureNotice(c.error_number, c.earlier);
    EXPECT_EQ(notice.rfind("The save could not be written ", 0), 0u) << notice;
    EXPECT_NE(notice.find(c.expected), std::string::npos) << notice;
  }
  // A first save of a name that fails keeps nothing, and says so.
  Spawn("Box", {0, 0.5f, 0});
  save->write_options.before_rename = [](const std::string&) { return false; };
  const SaveResult result = save->Save("first");
  EXPECT_NE(result.notice.find("nothing was saved"), std::string::npos) << result.notice;
  EXPECT_FALSE(std::filesystem::exists(Folder() / "first.xml"));
}

TEST_F(SaveFileTest, AStorageFailureIsReportedAndWritesNothing) {
  Spawn("Box", {0, 0.5f, 0});
  std::filesystem::remove_all(Folder());
  std::ofstream(Folder()) << "a file where the folder should be";
  const SaveResult result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_FALSE(result.notice.empty());
  EXPECT_EQ(ReadText(Folder()), "a file where the folder should be");
}

TEST_F(SaveFileTest, ASaveStoppedBeforeTheRenameLeavesTheOldFileWhole) {
  SceneObject* box = Spawn("Box", {0, 0.5f, 0});
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string before = ReadText(Folder() / "fort.xml");
  box->transform()->SetPosition({5, 0.5f, 0});
  std::string seen;
  save->write_options.before_rename = [&](const std::string& temporary) {
    seen = ReadText(temporary);
    return false;  // a failure between the write and the rename
  };
  const SaveResult result = save->Save("fort");
  EXPECT_EQ(result.status, SaveResult::Status::Failed);
  EXPECT_NE(result.notice.find("kept"), std::string::npos) << result.notice;
  EXPECT_NE(seen.find("<Box Px=\"5\""), std::string::npos) << "the new text was complete in the temporary file";
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1) << "the temporary file is removed";
}

#if !defined(__EMSCRIPTEN__)
// Runs `work` in a child process and waits for it; true when the child was killed by SIGKILL.
template <class Work>
bool KilledChild(Work work, int kill_after_microseconds = -1) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  if (kill_after_microseconds >= 0) {
    usleep(static_cast<useconds_t>(kill_after_microseconds));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SaveFileTest, AProcessKilledMidSaveLeavesTheOldFileWhole) {
  SceneObject* box = Spawn("Box", {0, 0.5f, 0});
  for (int i = 0; i < 300; ++i) Spawn("Crate", {float(i), 0.7f, 4});
  ASSERT_TRUE(save->Save("fort").ok());
  const std::string first = ReadText(Folder() / "fort.xml");
  box->transform()->SetPosition({5, 0.5f, 0});
  ASSERT_TRUE(save->Save("other").ok());
  const std::string second = ReadText(Folder() / "other.xml");
  box->transform()->SetPosition({0, 0.5f, 0});

  // Killed once the new text is on the disk, just before the rename.
  save->write_options.before_rename = [](const std::string&) {
    raise(SIGKILL);
    return true;
  };
  ASSERT_TRUE(KilledChild([&] { save->Save("fort"); }));
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), first);
  save->write_options.before_rename = nullptr;

  // Killed at whatever point the save has reached: the file is always one whole save.
  for (int round = 0; round < 8; ++round) {
    KilledChild(
        [&] {
          for (int k = 0;; ++k) {
            box->transform()->SetPosition({k % 2 ? 5.f : 0.f, 0.5f, 0});
            save->Save("fort");
          }
        },
        500 + round * 1500);
    const std::string now = ReadText(Folder() / "fort.xml");
    EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
  }
  // A later save in one piece replaces it and leaves no temporary file behind.
  ASSERT_TRUE(save->Save("fort").ok());
  EXPECT_EQ(ReadText(Folder() / "fort.xml"), first);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "fort.xml.tmp"));
}
#endif

}  // namespace
