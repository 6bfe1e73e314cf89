// The saves a player can trust and find, played headless through the runner, each case as a player
// meets it: a prop held with the gravity gun saved and brought back; the saves found when the game
// starts from another folder; the saves an earlier build kept in the working folder moved over; the
// list's details; a delete asked once and undone; a rename; a damaged file with an odd name
// imported from the Import folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Runner.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/ScriptedRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::DumpFields;
using testing_support::DumpObject;

// Plays scripted headless runs of the game and checks the saves menu in the scene dumps they
// leave. Each test hands `Play` a list of JSON lines, which it writes to a script in the test's
// temp folder and gives to the runner together with the data folder. The runs of one test share
// that data folder, so a save made in the first run is there for the menu of the second. `Read`
// then loads a dump, and the static helpers look objects up in it by their path. The working
// folder belongs to the whole process, so it is changed for a run and put back afterwards.
const std::string kHome = "Canvas/Screens/Main/Home/";
const std::string kPanel = "Canvas/Screens/Saves/Panel/";
// Built from `kPanel`, so it must stay below it: constants of one file are initialised from top to
// bottom. The tests that use this path have a single save in the list, so it carries no index.
const std::string kEntry = kPanel + "List/Viewport/Content/Entry";

// Builds one script line that calls a component's method at a frame. A null `arg` leaves the key
// out, so a call without an argument has no "arg" at all instead of one holding null.
json Call(int frame, const std::string& object, const std::string& component, const std::string& method,
          json arg = nullptr) {
  json call = {{"object", object}, {"component", component}, {"method", method}};
  if (!arg.is_null()) call["arg"] = arg;
  return {{"frame", frame}, {"call", call}};
}
json Press(int frame, const std::string& path) { return Call(frame, path, "Button", "Press"); }

class SavesScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::current_path();
    dir_ = testing_support::FreshTempDir("saves_scenario");
    data_ = dir_ / "data";
  }
  // Also runs when a test stops early or throws, so a run cut short does not leave the next test
  // standing in this one's folder.
  void TearDown() override { fs::current_path(home_); }

  /// Plays `lines` headless on `scene`, started from the working folder `from` (made if needed);
  /// "dump" lines name their files inside the test's folder.
  void Play(const std::string& scene, std::vector<json> lines, const fs::path& from) {
    // The highest frame in the script, taken over all lines, so the length of the run does not
    // depend on their order.
    int last = 0;
    const std::string script = (dir_ / "play.jsonl").string();
    std::ofstream out(script);
    for (json& l : lines) {
      // Dumps are put under `dir_`, where `Read` looks for them, and not in the working folder,
      // which some tests expect to stay empty.
      if (l.contains("dump")) l["dump"] = (dir_ / l["dump"].get<std::string>()).string();
      last = std::max(last, l["frame"].get<int>());
      out << l.dump() << "\n";
    }
    // Closed before the run so that buffered lines are on disk when the runner opens the script.
    out.close();
    fs::create_directories(from);
    fs::current_path(from);
    // One frame more than the last number: a script that ends with a dump at frame 90 asks for 91
    // frames, so its last line still gets a frame to run in.
    std::vector<std::string> args = {"sandbox", "--headless", "--scene", scene, "--frames", std::to_string(last + 1),
                                     "--script", script, "--data-dir", data_.string()};
    // `argv` points into the strings of `args`, so `args` must not change or go out of scope until
    // the runner returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    const int code = engine::RunFromCommandLine(int(argv.size()), argv.data());
    // Restored before the assertion, because a failed ASSERT returns from this function at once.
    // It leaves only `Play`; the calling test carries on.
    fs::current_path(home_);
    ASSERT_EQ(code, 0);
  }
  // Throws when the dump is missing or is not valid JSON, which ends the test as a failure.
  json Read(const std::string& file) const { return json::parse(std::ifstream(dir_ / file)); }
  fs::path Saves() const { return testing_support::SaveFolderIn(data_); }
  /// The saves list's entries in a dumped menu, in their order: the fields of each LoadButton.
  static std::vector<json> Entries(const json& dump) {
    // Children that are switched off are skipped, so a hidden row does not count as a save.
    std::vector<json> out;
    const json content = DumpObject(dump["objects"], kPanel + "List/Viewport/Content");
    for (const json& e : content["children"])
      if (e["active"].get<bool>()) out.push_back(DumpFields(e, "LoadButton"));
    return out;
  }
  static std::vector<std::string> Files(const json& dump) {
    std::vector<std::string> out;
    for (const json& e : Entries(dump)) out.push_back(e["file_name"]);
    return out;
  }
  // Looks at the state in the hierarchy, so an object under a hidden parent counts as hidden. A
  // path that gives no object also reads as not shown, so a mistyped path would satisfy an
  // EXPECT_FALSE.
  static bool Shown(const json& dump, const std::string& path) {
    const json o = DumpObject(dump["objects"], path);
    return !o.is_null() && o["active_in_hierarchy"].get<bool>();
  }

  fs::path home_, dir_, data_;
};

TEST_F(SavesScenarioTest, APropHeldWithTheGravityGunIsSavedAndComesBack) {
  // The crate is cloned at frame 38, grabbed at 40 and given 30 frames to reach its held position
  // before the dump. It is saved at 71 while still held, one frame after the dump, so the dumped
  // position can stand for the saved one.
  Play("Sunvale",
       {{{"frame", 38}, {"clone", "Crate"}, {"position", {0, 1.7, 0}}, {"rotation", {0, 0, 0}}},
        Call(40, "Player/Camera/Gun", "GraviPushka", "GetObject"),
        {{"frame", 70}, {"dump", "held.json"}},
        Call(71, "Managers", "SaveAndLoad", "Save", "Held"),
        Call(72, "Managers", "GUIManager", "Exit"),
        Press(80, kHome + "Saves"),
        Press(82, kEntry),
        {{"frame", 90}, {"dump", "loaded.json"}}},
       dir_ / "work");
  const json before = Read("held.json");
  json held;
  // `held` stays null when the carry point has no child, and the assertion below then stops the
  // test before a position is read from it.
  for (const json& o : before["objects"])
    if (o["name"] == "BuldingTranform" && !o["children"].empty()) held = o["children"][0];
  ASSERT_FALSE(held.is_null()) << "the crate hangs under the gun's carry point";
  const json loaded = Read("loaded.json");
  ASSERT_EQ(loaded["scene"], "Sunvale");
  bool back = false;
  // Compares x and z within 5 cm and leaves y out: a crate that comes back as a free body may
  // already have fallen by the time of the dump.
  for (const json& o : loaded["objects"])
    if (o["name"] == "Crate" && std::abs(o["position"][0].get<float>() - held["position"][0].get<float>()) < 0.05f &&
        std::abs(o["position"][2].get<float>() - held["position"][2].get<float>()) < 0.05f) {
      back = true;
      const json body = DumpFields(o, "Rigidbody");
      EXPECT_FALSE(body["isKinematic"].get<bool>()) << "dropped, not frozen";
    }
  EXPECT_TRUE(back) << "the held crate is back where it was held, " << held["position"].dump();
}

TEST_F(SavesScenarioTest, SavesAreFoundWhicheverFolderTheGameStartsFrom) {
  // The two runs start from different folders and have just the data folder in common, so the menu
  // can list the save only if it was written there.
  Play("Sunvale", {Call(5, "Managers", "SaveAndLoad", "Save", "Fort")}, dir_ / "terminal");
  Play("Menu", {Press(5, kHome + "Saves"), {{"frame", 8}, {"dump", "menu.json"}}}, dir_ / "launcher");
  EXPECT_EQ(Files(Read("menu.json")), (std::vector<std::string>{"Fort.xml"}));
  EXPECT_TRUE(fs::is_empty(dir_ / "terminal")) << "nothing lands in the working folder";
  EXPECT_TRUE(fs::is_empty(dir_ / "launcher"));
}

TEST_F(SavesScenarioTest, TheSavesOfTheOldFolderAreMovedOverOnTheFirstStart) {
  if (testing_support::SavesInDataFolder()) GTEST_SKIP() << "only the desktop had the old folder";
  const fs::path old = dir_ / "checkout" / "Assets" / "SavePc";
  fs::create_directories(old);
  // The unnamed stream closes at the end of the statement, so the file is complete before the game
  // starts.
  std::ofstream(old / "Old fort.xml") << "<Sunvale><Box Px=\"1\" Py=\"1\" Pz=\"1\" /></Sunvale>\n";
  fs::create_directories(Saves());
  std::ofstream(Saves() / "Old fort.xml") << "<Sunvale />\n";  // one of the name is there already
  Play("Menu", {Press(5, kHome + "Saves"), {{"frame", 8}, {"dump", "menu.json"}}}, dir_ / "checkout");
  std::vector<std::string> files = Files(Read("menu.json"));
  // Sorted so that the order of the list does not matter here. "Old fort (2).xml" comes first
  // because a space sorts before a dot.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Old fort (2).xml", "Old fort.xml"}));
  EXPECT_FALSE(fs::exists(dir_ / "checkout" / "Assets"));
  std::ifstream moved(Saves() / "Old fort (2).xml");
  // Stream buffer iterators keep whitespace, so the text is compared with its final newline. It
  // also shows that the moved save took the number and did not overwrite the one already there.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "<Sunvale><Box Px=\"1\" Py=\"1\" Pz=\"1\" /></Sunvale>\n");
}

TEST_F(SavesScenarioTest, TheListShowsEachSavesMapAndDateAndDeletesAfterOneQuestionWithUndo) {
  Play("Sunvale", {Call(5, "Managers", "SaveAndLoad", "Save", "Fort")}, dir_ / "work");
  // One run goes through the whole exchange, with a dump a frame after each action: the list at 7,
  // the question at 9, the deletion at 11 and the undo at 13.
  Play("Menu",
       {Press(5, kHome + "Saves"),
        {{"frame", 7}, {"dump", "listed.json"}},
        Call(8, kEntry, "LoadButton", "DeleteSave"),
        {{"frame", 9}, {"dump", "asked.json"}},
        Press(10, kPanel + "Confirm/Card/Delete"),
        {{"frame", 11}, {"dump", "deleted.json"}},
        Press(12, kPanel + "UndoBar/Undo"),
        {{"frame", 13}, {"dump", "undone.json"}}},
       dir_ / "work");
  const json listed = Read("listed.json");
  ASSERT_EQ(Entries(listed).size(), 1u);
  const json fort = Entries(listed)[0];
  EXPECT_EQ(fort["map"], "Sunvale");
  EXPECT_FALSE(fort["written"].get<std::string>().empty());
  const json details = DumpFields(DumpObject(listed["objects"], kEntry + "/Details"), "Text");
  // The expected text is put together from the entry's own date, so the check does not depend on
  // the clock or the date format.
  EXPECT_EQ(details["text"], "Sunvale  \u00b7  " + fort["written"].get<std::string>());

  const json asked = Read("asked.json");
  EXPECT_TRUE(Shown(asked, kPanel + "Confirm"));
  EXPECT_EQ(DumpFields(DumpObject(asked["objects"], kPanel + "Confirm/Card/Question"), "Text")["text"],
            "Delete \"Fort\"?");
  EXPECT_EQ(Files(asked), (std::vector<std::string>{"Fort.xml"})) << "nothing gone before the answer";

  const json deleted = Read("deleted.json");
  EXPECT_TRUE(Files(deleted).empty());
  EXPECT_TRUE(Shown(deleted, kPanel + "UndoBar"));
  EXPECT_EQ(Files(Read("undone.json")), (std::vector<std::string>{"Fort.xml"}));
  EXPECT_FALSE(Shown(Read("undone.json"), kPanel + "UndoBar"));
  // The list alone could be right while the folder is not, so the file itself is looked for too.
  EXPECT_TRUE(fs::exists(Saves() / "Fort.xml"));
}

TEST_F(SavesScenarioTest, ASaveIsRenamedFromTheList) {
  Play("Sunvale", {Call(5, "Managers", "SaveAndLoad", "Save", "Fort")}, dir_ / "work");
  // The rename dialog is opened at frame 6, its field is filled at 7 and the button confirms at 8.
  // The dump at 10 comes after the list had time to show the new name.
  Play("Menu",
       {Press(5, kHome + "Saves"),
        Call(6, kEntry, "LoadButton", "RenameSave"),
        Call(7, kPanel + "Rename/Card/NameField", "TextField", "SetText", "Castle"),
        Press(8, kPanel + "Rename/Card/RenameButton"),
        {{"frame", 10}, {"dump", "renamed.json"}}},
       dir_ / "work");
  const json renamed = Read("renamed.json");
  EXPECT_EQ(Files(renamed), (std::vector<std::string>{"Castle.xml"}));
  EXPECT_FALSE(Shown(renamed, kPanel + "Rename"));
  EXPECT_EQ(DumpFields(DumpObject(renamed["objects"], kPanel + "Subtitle"), "Text")["text"],
            "Renamed \"Fort\" to \"Castle\".");
}

TEST_F(SavesScenarioTest, ADamagedFileWithAnOddNameIsImportedAsDamaged) {
  const fs::path import = Saves() / "Import";
  fs::create_directories(import);
  // The XML breaks off inside an attribute, so it cannot be parsed. In the name `|`, `<` and `>`
  // each become an underscore, which gives "we_ird _na_me.xml", while the space stays.
  std::ofstream(import / "we|ird <na>me.xml") << "<Sunvale><Box Px=";
  Play("Menu", {Press(5, kHome + "Saves"), {{"frame", 7}, {"dump", "menu.json"}}}, dir_ / "work");
  const json menu = Read("menu.json");
  ASSERT_EQ(Entries(menu).size(), 1u);
  const json entry = Entries(menu)[0];
  EXPECT_EQ(entry["file_name"], "we_ird _na_me.xml");
  EXPECT_TRUE(entry["damaged"].get<bool>());
  EXPECT_EQ(DumpFields(DumpObject(menu["objects"], kEntry + "/Label"), "Text")["text"], "we_ird _na_me (damaged)");
  const std::string notice = DumpFields(DumpObject(menu["objects"], kPanel + "Subtitle"), "Text")["text"];
  EXPECT_NE(notice.find("which is damaged and can only be deleted"), std::string::npos) << notice;
  // The file is moved, not copied: one left behind could be imported again at the next start.
  EXPECT_TRUE(fs::is_empty(import));
}

}  // namespace
