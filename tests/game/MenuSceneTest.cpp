// The main menu scene as it ships: it opens on its main screen, every control is bound to an
// operation that exists, and the way through it works: the screens and back, the map card into an
// empty Sunvale, the saves list, the settings with the engine's quality levels, the guide's pages,
// the web pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/app/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sound.h"
#include "engine/platform/Input.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/persistence/LoadButton.h"
#include "game/persistence/SavesList.h"
#include "game/ui/ButtonGroup.h"
#include "game/ui/CategoryChange.h"
#include "game/ui/DropDownMy.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/QuickGuide.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

// Drives the menu through its own controls: a test loads the scene with Open, finds objects by
// path, presses their buttons and reads back active flags, texts, preferences and save files. Open
// has to come before Click and Screens, because they need the loaded scene and Screens reads the
// menu pointer that Open fills. What the menu should find at start, such as files, preferences or
// links, is written before Open. A second visit is played by StartAgain followed by Open, which
// looks the manager up anew.
class MenuSceneTest : public testing_support::MenuFixture {
 protected:
  void Open() {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Menu"));
    Frames(2);
    menu = MainMenuManager::Instance();
    ASSERT_NE(menu, nullptr);
  }
  /// Clicks the button at `path` as a pointer would; it must be shown and interactable.
  void Click(const std::string& path) {
    // Press is called on the button itself, so neither a pointer position nor a hit test takes
    // part. That is why the button's state is asserted first; the test of the fading picture feeds
    // real input instead.
    SceneObject* o = At(path);
    ASSERT_TRUE(o);
    Button* b = o->Get<Button>();
    ASSERT_TRUE(b) << path;
    ASSERT_TRUE(b->IsActiveAndEnabled()) << path << " is not shown";
    b->Press();
    Frames(1);
  }
  /// Which of the four screens are shown: main, maps, saves, information.
  std::vector<bool> Screens() const {
    // The tests compare this with literal lists, so the order is part of the contract: {false,
    // false, true, false} means the saves screen alone. Each flag is the screen's own, whatever
    // its parents are.
    return {menu->main_menu->active_self(), menu->load_menu->active_self(), menu->saves_menu->active_self(),
            menu->info_menu->active_self()};
  }
  // Needs the object and all its parents to be active, unlike Screens. A path without an object
  // gives false, just as a hidden one does.
  bool Shown(const std::string& path) { return At(path) && At(path)->active_in_hierarchy(); }
  /// Clicks the control `child` of the saves list's entry `entry` (every entry has the same path).
  void ClickIn(SceneObject* entry, const char* child) {
    // The search starts at the entry's own transform, so it finds this entry's control and not
    // that of a neighbour with the same path.
    Transform* control = entry->transform()->Find(child);
    ASSERT_TRUE(control) << child;
    ASSERT_TRUE(control->scene_object()->active_in_hierarchy()) << child << " is not shown";
    control->scene_object()->Get<Button>()->Press();
    Frames(1);
  }

  // Null until Open has run; replaced when Open loads the scene again.
  MainMenuManager* menu = nullptr;
};

// Both prefixes end in a slash so that a child's path can be appended directly; the guide test
// cuts the slash off to reach the window itself.
const std::string kMain = "Canvas/Screens/Main/";
const std::string kGuide = "Canvas/Guide/Window/";

// Bound calls hold component and method names as text, so a renamed method still compiles and
// would show up at the click. This test resolves each name against the live objects without making
// the calls.
TEST_F(MenuSceneTest, EveryBoundCallReachesAnOperationThatTakesItsArgument) {
  Open();
  int checked = 0;
  // event_value is a sample of what the control sends: nothing for a button, 1.f for a slider, 1
  // for a drop-down. A failed ASSERT leaves the lambda alone, so the remaining events are still
  // checked.
  auto check = [&](const Event& e, const ArgValue& event_value, const std::string& where) {
    for (const BoundCall& call : e.calls) {
      ++checked;
      SCOPED_TRACE(where + " -> " + call.component + "." + call.method);
      ASSERT_TRUE(call.target);
      const Component* target = nullptr;
      for (const auto& c : call.target->components())
        if (c->Type().name == call.component) target = c.get();
      ASSERT_NE(target, nullptr) << "no such component on " << call.target->Path();
      const MethodInfo* m = target->Type().FindMethod(call.method);
      ASSERT_NE(m, nullptr);
      ArgValue converted;
      // A call passes on either the control's value or the argument stored with it, and the one it
      // uses must convert to the method's parameter type. For a slider call with use_event_value
      // set, that means 1.f has to convert.
      EXPECT_TRUE(ConvertArg(call.use_event_value ? event_value : call.arg, m->arg, m->enum_names, converted));
    }
  };
  for (size_t i = 0; i < scene().object_count(); ++i) {
    SceneObject* o = scene().object(i);
    // Separate ifs rather than an else chain, because one object can carry several of these: the
    // Quality control has both a Button and a DropDownMy.
    if (auto* b = o->Get<Button>()) check(b->onClick, {}, o->Path());
    if (auto* s = o->Get<Slider>()) check(s->onValueChanged, 1.f, o->Path());
    if (auto* d = o->Get<DropDownMy>()) check(d->onValueChange, 1, o->Path());
  }
  // With no bound calls the loops would pass without testing anything, so a minimum count is
  // required.
  EXPECT_GT(checked, 20);
}

TEST_F(MenuSceneTest, TheScreensSwitchAndComeBackAndThePlayButtonOpensAnEmptyMap) {
  Open();
  EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(Shown(kMain + "Home"));
  EXPECT_FALSE(Shown(kMain + "SettingsPage"));
  EXPECT_FALSE(Shown("Canvas/Guide"));
  EXPECT_TRUE(Shown(kMain + "Home/GuideHint")) << "until the guide is first opened";

  Click(kMain + "Home/Saves");
  EXPECT_EQ(Screens(), (std::vector<bool>{false, false, true, false}));
  // The return is proved by the next line: Click asserts that Home/About is shown, which fails if
  // this Back did not bring the main screen up.
  Click("Canvas/Screens/Saves/Panel/Back");
  Click(kMain + "Home/About");
  EXPECT_EQ(Screens(), (std::vector<bool>{false, false, false, true}));
  Click("Canvas/Screens/Info/Panel/Back");
  EXPECT_EQ(Screens(), (std::vector<bool>{true, false, false, false}));

  // Planted before Play so that the check below can see it replaced. Level is the same preference
  // that receives the file name when a save is picked from the list.
  Preferences::SetString("Level", "left over.xml");  // a save opened on an earlier visit
  Click(kMain + "Home/Play");
  EXPECT_EQ(Screens(), (std::vector<bool>{false, true, false, false}));
  Click("Canvas/Screens/Maps/Panel/Sunvale/Play");
  EXPECT_EQ(Preferences::GetString("Level", "unset"), "") << "the map opens empty";
  EXPECT_EQ(ActiveName(), "Sunvale");
}

TEST_F(MenuSceneTest, TheSavesScreenListsTheFolderAfreshEachTimeItShows) {
  // The files cover three cases: a plain name, a name with a second dot, and a file that is not
  // .xml and must stay out of the list.
  std::filesystem::create_directories(SaveFolder());
  for (const char* file : {"Fort.xml", "my.best.xml", "notes.txt"})
    std::ofstream(SaveFolder() / file) << "<Sunvale></Sunvale>";
  // Fort is the oldest save; where a file's time cannot be set (node's file system) names order them.
  const bool dated = testing_support::MakeOld((SaveFolder() / "Fort.xml").string(), std::chrono::hours(3)) &&
                     testing_support::MakeOld((SaveFolder() / "my.best.xml").string(), std::chrono::hours(2));
  Open();
  auto* list = menu->savesList();
  ASSERT_NE(list, nullptr) << "the list sits on the manager's object";
  // A list built once at scene load would miss this file. It is also the newest, since the other
  // two are set back by three hours and two.
  std::ofstream(SaveFolder() / "Later.xml") << "<Sunvale/>";  // saved after the menu opened
  const std::string content = "Canvas/Screens/Saves/Panel/List/Viewport/Content";
  // Collects the active children of Content at the moment of the call, so it has to be called
  // again after the list changes; inactive children are skipped.
  auto entries = [&] {
    std::vector<SceneObject*> out;
    Transform* c = At(content)->transform();
    for (size_t i = 0; i < c->child_count(); ++i)
      if (SceneObject* e = c->GetChild(i)->scene_object(); e->active_self()) out.push_back(e);
    return out;
  };
  // Without settable file times the order on screen is not compared: the labels are sorted, and
  // the expected list below is in that same order. Byte order puts capitals first, hence Fort,
  // Later, my.
  auto labels = [&] {
    std::vector<std::string> out;
    for (SceneObject* e : entries()) out.push_back(e->GetInChildren<Text>()->text);
    if (!dated) std::sort(out.begin(), out.end());
    return out;
  };
  // The label stops at the first dot, so my.best.xml appears as "my".
  const std::vector<std::string> newest_first =
      dated ? std::vector<std::string>{"Later", "my", "Fort"} : std::vector<std::string>{"Fort", "Later", "my"};
  // The second visit would show entries left over from the first as duplicates.
  for (int visit = 0; visit < 2; ++visit) {
    Click(kMain + "Home/Saves");
    EXPECT_EQ(labels(), newest_first) << "visit " << visit;
    Click("Canvas/Screens/Saves/Panel/Back");
  }
  Click(kMain + "Home/Saves");
  SceneObject* fort = nullptr;
  for (SceneObject* e : entries())
    if (e->GetInChildren<Text>()->text == "Fort") fort = e;
  ASSERT_NE(fort, nullptr);
  // Each entry says its map and date and shows a picture: the map's, for a save without its own.
  LoadButton* fort_entry = fort->Get<LoadButton>();
  // The expected text is built from the entry's own field, so an empty date would match as well;
  // the next check rules that out.
  EXPECT_EQ(fort_entry->details->text, "Sunvale  \u00b7  " + fort_entry->written);
  EXPECT_FALSE(fort_entry->written.empty());
  EXPECT_EQ(fort_entry->picture->textureName, "pictures/Sunvale.png");
  EXPECT_TRUE(fort_entry->picture->scene_object()->active_in_hierarchy());

  // The delete asks once; Cancel keeps the save, Delete takes it, Undo brings it back.
  const std::string panel = "Canvas/Screens/Saves/Panel/";
  ClickIn(fort, "Delete");
  ASSERT_TRUE(Shown(panel + "Confirm"));
  EXPECT_EQ(At(panel + "Confirm/Card/Question")->Get<Text>()->text, "Delete \"Fort\"?");
  Click(panel + "Confirm/Card/Cancel");
  EXPECT_FALSE(Shown(panel + "Confirm"));
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "Fort.xml"));
  // The same entry pointer is used again, so cancelling must have left the entry in place.
  ClickIn(fort, "Delete");
  Click(panel + "Confirm/Card/Delete");
  EXPECT_FALSE(Shown(panel + "Confirm"));
  EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "Fort.xml"));
  // The delete must take the one file and leave its neighbours in the folder.
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "notes.txt"));
  std::vector<std::string> without_fort = newest_first;
  // Works on a copy and keeps the order of the rest: with dated files, {"Later", "my", "Fort"}
  // becomes {"Later", "my"}.
  std::erase(without_fort, "Fort");
  EXPECT_EQ(labels(), without_fort);
  ASSERT_TRUE(Shown(panel + "UndoBar"));
  EXPECT_EQ(At(panel + "UndoBar/Text")->Get<Text>()->text, "Deleted \"Fort\".");
  Click(panel + "UndoBar/Undo");
  EXPECT_FALSE(Shown(panel + "UndoBar"));
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "Fort.xml"));
  // With dated files Fort has to return to the last place, so the restored save must still count
  // as the oldest; a fresh time would move it to the top.
  EXPECT_EQ(labels(), newest_first);

  // The entry is matched by its short label, while Level must receive the full file name, because
  // "my" alone does not lead back to my.best.xml.
  for (SceneObject* e : entries())
    if (e->GetInChildren<Text>()->text == "my") e->Get<Button>()->Press();
  Frames(1);
  EXPECT_EQ(Preferences::GetString("Level"), "my.best.xml") << "the whole file name";
  EXPECT_EQ(ActiveName(), "Sunvale");
}

// The rename dialog takes the save's name, refuses what the save dialog refuses, and renames.
TEST_F(MenuSceneTest, TheSavesScreenRenamesUnderTheSaveDialogsRules) {
  std::filesystem::create_directories(SaveFolder());
  std::ofstream(SaveFolder() / "Fort.xml") << "<Sunvale></Sunvale>";
  // Exists so that renaming Fort to Tower collides with another save.
  std::ofstream(SaveFolder() / "Tower.xml") << "<Sunvale></Sunvale>";
  Open();
  Click(kMain + "Home/Saves");
  const std::string panel = "Canvas/Screens/Saves/Panel/";
  SceneObject* fort = nullptr;
  // Looks the entry up by its file name through the list's buttons, so it does not depend on the
  // label.
  for (const Ref<Button>& b : menu->savesList()->buttons)
    if (b->scene_object()->Get<LoadButton>()->file_name == "Fort.xml") fort = b->scene_object();
  ASSERT_NE(fort, nullptr);
  ClickIn(fort, "Rename");
  ASSERT_TRUE(Shown(panel + "Rename"));
  TextField* field = At(panel + "Rename/Card/NameField")->Get<TextField>();
  // The field starts with the name without its extension; the rename adds .xml again, as "Castle"
  // ending up as Castle.xml shows.
  EXPECT_EQ(field->text(), "Fort");
  // One case for each kind of refusal: a path separator, a device name reserved by Windows, a name
  // already taken and a blank one. The dialog must stay open after each, since the next name goes
  // into the same field.
  for (const char* refused : {"a/b", "CON", "Tower", " "}) {
    field->SetText(refused);
    Click(panel + "Rename/Card/RenameButton");
    EXPECT_TRUE(Shown(panel + "Rename")) << refused;
    EXPECT_FALSE(At(panel + "Rename/Card/Notice")->Get<Text>()->text.empty()) << refused;
  }
  field->SetText("Castle");
  Click(panel + "Rename/Card/RenameButton");
  EXPECT_FALSE(Shown(panel + "Rename"));
  EXPECT_TRUE(std::filesystem::exists(SaveFolder() / "Castle.xml"));
  EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "Fort.xml"));
  EXPECT_EQ(At(panel + "Subtitle")->Get<Text>()->text, "Renamed \"Fort\" to \"Castle\".");
}

TEST_F(MenuSceneTest, EachMapCardShowsItsPicture) {
  Open();
  Click(kMain + "Home/Play");
  // Gathers the pictures from the screen itself, so a card added later is covered without changing
  // the test.
  const auto pictures = menu->load_menu->GetAllInChildren<RawImage>();
  ASSERT_FALSE(pictures.empty());
  for (RawImage* p : pictures) {
    SCOPED_TRACE(p->textureName);
    ASSERT_TRUE(Pictures::IsPictureName(p->textureName));
    const glm::ivec2 size = TextureStore::Size(p->texture());
    ASSERT_GT(size.x, 0) << "the picture file is in the content";
    // The casts matter, since integer division would turn 1280 by 720 into 1. As floats it gives
    // 1.778 and passes, while a 4:3 picture gives 1.333 and fails.
    EXPECT_NEAR(float(size.x) / float(size.y), 16.f / 9.f, 0.01f);
  }
}

TEST_F(MenuSceneTest, TheSettingsOfferTheEnginesQualityLevelsAndKeepTheSensitivity) {
  // Set before Open, because the menu has to show the level already in force when it starts.
  GraphicsQuality::Set(3);
  Open();
  Click(kMain + "Home/Settings");
  EXPECT_FALSE(Shown(kMain + "Home"));
  auto* quality = At(kMain + "SettingsPage/Quality")->Get<DropDownMy>();
  ASSERT_NE(quality, nullptr);
  // The elements follow the engine's order, so an item's index is also the quality index: Item1
  // sets level 1, whose name is "Low".
  EXPECT_EQ(quality->elements, GraphicsQuality::names());
  EXPECT_EQ(quality->main_text()->text, GraphicsQuality::names()[3]) << "the level the engine runs at";

  // The first click opens the list; Click would refuse the item below while it is hidden.
  Click(kMain + "SettingsPage/Quality");
  Click(kMain + "SettingsPage/Quality/List/Items/Item1");
  EXPECT_EQ(GraphicsQuality::index(), 1);
  EXPECT_EQ(quality->main_text()->text, "Low");

  auto* slider = At(kMain + "SettingsPage/Slider")->Get<Slider>();
  auto* value = At(kMain + "SettingsPage/Value")->Get<Text>();
  // The value is set from code, yet both the text beside the slider and the stored preference must
  // follow it.
  slider->SetValue(14);
  EXPECT_EQ(value->text, "14");
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 14);

  Click(kMain + "SettingsPage/Defaults");
  EXPECT_EQ(GraphicsQuality::index(), SettingsMenu::kDefaultQuality);
  EXPECT_EQ(slider->value(), SettingsMenu::kDefaultSensitivity);
  EXPECT_EQ(value->text, "10");
  EXPECT_EQ(Preferences::GetInt("Sensitivity"), 10);

  Click(kMain + "SettingsPage/Back");
  EXPECT_TRUE(Shown(kMain + "Home"));

  StartAgain();  // the next visit shows the stored sensitivity on the slider
  // 6 is neither the default 10 nor the 14 set earlier, so the slider can have it only from the
  // preference.
  Preferences::SetInt("Sensitivity", 6);
  Open();
  Click(kMain + "Home/Settings");
  EXPECT_EQ(At(kMain + "SettingsPage/Slider")->Get<Slider>()->value(), 6);
  EXPECT_EQ(At(kMain + "SettingsPage/Value")->Get<Text>()->text, "6");
}

// Feeds position, press and release through Input, one frame apart, so that the hit test decides
// what receives the click; calling Press directly would bypass whatever lies on top.
TEST_F(MenuSceneTest, AClickWhileThePictureStillFadesInReachesTheMenuAndIsHeard) {
  Open();  // two frames: well inside the 0.6 s fade
  SceneObject* settings = At(kMain + "Home/Settings");
  ASSERT_TRUE(settings && settings->active_in_hierarchy());
  const auto click = Sound::Load("gen:click");
  ASSERT_TRUE(click);
  Input::FeedMousePosition(settings->Get<RectLayout>()->ScreenRect().center());
  Frames(1);
  Input::FeedMouseButton(0, true);
  Frames(1);
  // Counted while the button is still down, so the sound belongs to the press. The page is checked
  // after the release, when the click is complete.
  EXPECT_EQ(AudioSystem::Get().playing_count(*click), 1u) << "one click for one press";
  Input::FeedMouseButton(0, false);
  Frames(1);
  EXPECT_TRUE(Shown(kMain + "SettingsPage")) << "the fading picture takes no pointer";
}

TEST_F(MenuSceneTest, TheGuideOpensOnItsFirstPageAndItsTabsTurnThePages) {
  Open();
  Click(kMain + "Home/Guide");
  ASSERT_TRUE(Shown("Canvas/Guide"));
  EXPECT_FALSE(Shown(kMain + "Home/GuideHint"));
  // Strips the trailing slash to get "Canvas/Guide/Window", the object that holds the pages.
  auto* pages = At(kGuide.substr(0, kGuide.size() - 1))->Get<CategoryChange>();
  ASSERT_NE(pages, nullptr);
  ASSERT_GE(pages->category.size(), 3u) << "a few short pages";
  auto page_shown = [&] {
    std::vector<bool> out;
    for (auto& p : pages->category) out.push_back(p->active_self());
    return out;
  };
  std::vector<bool> expected(pages->category.size(), false);
  expected[0] = true;
  EXPECT_EQ(page_shown(), expected);
  // Runs from the last tab to the first, so that the first click already has to change the page;
  // starting at tab 0 would click the page that is showing. The index is signed because the loop
  // ends at -1.
  for (int i = int(pages->category.size()) - 1; i >= 0; --i) {
    Click(kGuide + "Tabs/Tab" + std::to_string(i));
    std::fill(expected.begin(), expected.end(), false);
    expected[i] = true;
    EXPECT_EQ(page_shown(), expected) << "tab " << i;
    EXPECT_EQ(At(kGuide + "Tabs")->Get<ButtonGroup>()->selected, i);
    // Checks that both children exist, not which of them is shown.
    for (const char* scheme : {"Keyboard", "Touch"})
      EXPECT_NE(pages->category[i]->transform()->Find(scheme), nullptr) << "both schemes on page " << i;
  }
  Click(kGuide + "Close");
  EXPECT_FALSE(Shown("Canvas/Guide"));

  Click(kMain + "Home/About");  // the information screen opens it too
  Click("Canvas/Screens/Info/Panel/Guide");
  EXPECT_TRUE(Shown("Canvas/Guide"));

  // The hint must stay away in a newly loaded scene, so the fact that the guide was opened has to
  // outlive the first one.
  StartAgain();  // a later visit: the guide was opened once
  Open();
  EXPECT_FALSE(Shown(kMain + "Home/GuideHint")) << "\"Start here\" goes once the guide has been opened";
}

TEST_F(MenuSceneTest, TheWebPagesOpenFromTheirControls) {
  // Set before Open so that the links are in place when the menu starts.
  MenuLinks::Get() = {"https://store.sandbox-game.net/full", "https://sandbox-game.net/privacy"};  // a store build's
  Open();
  const MenuLinksValues& links = MenuLinks::Get();
  // The two offers exclude each other: a browser shows the full version and hides the privacy
  // policy, other platforms the reverse. Comparing the whole list of opened pages also catches a
  // page opened twice.
  if (Host::Platform() == Platform::Browser) {
    EXPECT_FALSE(Shown("Canvas/Screens/Info/Panel/PrivacyPolicy"));
    Click(kMain + "FullVersion/Get");
    EXPECT_EQ(opened, std::vector<std::string>{links.full_version});
  } else {
    EXPECT_FALSE(Shown(kMain + "FullVersion"));
    Click(kMain + "Home/About");
    Click("Canvas/Screens/Info/Panel/PrivacyPolicy");
    EXPECT_EQ(opened, std::vector<std::string>{links.privacy_policy});
  }
}

}  // namespace
