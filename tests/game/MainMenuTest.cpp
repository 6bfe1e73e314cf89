// The main menu manager and its quick guide: one screen at a time, the "Level" key handed to the
// map it opens, the browser build's panels, the interstitial request, the two web pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/SceneLoader.h"
#include "engine/scene/Scene.h"
#include "game/startup/Relakma.h"
#include "game/ui/MainMenuManager.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/QuickGuide.h"
#include "tests/game/MenuFixture.h"

using namespace engine;
using namespace game;

namespace {

// BuildMenu fills these fields, so a test has to call it before it touches menu, guide or hint. A
// test that needs other link settings assigns them before BuildMenu, because the components settle
// which panels show while they wake inside it.
class MainMenuTest : public testing_support::MenuFixture {
 protected:
  /// A menu scene in miniature: the four screens (the main one shown), the two build-dependent
  /// panels, and the guide with its panel and hint; components wake when the batch ends.
  void BuildMenu() {
    scene().build_index = 1;
    // Holds back the components' waking until every reference below is assigned. Without it the
    // guide and the menu manager would wake on Add, with their screens and panels still null.
    LifecycleBatch batch;
    SceneObject* root = Make("Menu");
    for (const char* name : {"Main", "Maps", "Saves", "Info"}) {
      screens.push_back(Make(name, canvas));
      // The screen is pushed before the size is read, so the size is 1 for "Main" alone, which
      // stays active; the other three see 2, 3 and 4 and start hidden.
      screens.back()->SetActive(screens.size() == 1);
    }
    SceneObject* guide_panel = Make("Guide", canvas);
    guide_panel->SetActive(false);
    // Not hidden here, unlike the guide's panel, so a test that finds it inactive after BuildMenu
    // knows the guide hid it.
    hint = Make("GuideHint", canvas);
    guide = root->Add<QuickGuide>();
    guide->guidePanel = guide_panel;
    guide->guideButton = hint;
    menu = root->Add<MainMenuManager>();
    // The indices follow the order of the name list above. The screen numbers in the tests' cases
    // and the order of Shown() rely on it too.
    menu->main_menu = screens[0];
    menu->load_menu = screens[1];
    menu->saves_menu = screens[2];
    menu->info_menu = screens[3];
    menu->privacyPolicy = Make("PrivacyPolicy", canvas);
    menu->webGLVersion = Make("FullVersionPanel", canvas);
    menu->quickGuide = guide;
  }
  // Reads each screen's own active flag, in the order of screens, so the state of the canvas above
  // them does not matter.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (SceneObject* s : screens) out.push_back(s->active_self());
    return out;
  }

  std::vector<SceneObject*> screens;
  SceneObject* hint = nullptr;
  MainMenuManager* menu = nullptr;
  QuickGuide* guide = nullptr;
};

TEST_F(MainMenuTest, EachScreenOperationShowsItsScreenAlone) {
  BuildMenu();
  EXPECT_EQ(MainMenuManager::Instance(), menu);
  struct Case {
    void (MainMenuManager::*show)();
    int screen;
  };
  // InfoMenu comes twice in a row: asking for the screen already shown must leave it shown, not
  // toggle it. The last two cases go back to the main screen and out again.
  const Case cases[] = {{&MainMenuManager::LoadMenu, 1}, {&MainMenuManager::SavesMenu, 2}, {&MainMenuManager::InfoMenu, 3},
                        {&MainMenuManager::InfoMenu, 3}, {&MainMenuManager::MainMenu, 0}, {&MainMenuManager::SavesMenu, 2}};
  for (const Case& c : cases) {
    (menu->*c.show)();
    std::vector<bool> expected(4, false);
    expected[c.screen] = true;
    EXPECT_EQ(Shown(), expected) << "screen " << c.screen;
  }
  // The last case left the saves screen showing, so four false values prove that it was hidden
  // although there is no info screen to show.
  menu->info_menu = nullptr;  // a screen the scene left unset: the others still hide
  menu->InfoMenu();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(MainMenuTest, OpeningAMapStoresTheChoiceUnderLevelFirst) {
  BuildMenu();
  // The extra dot in the name would expose any code that cuts the name at its first dot.
  menu->LoadLevelFile("my.best.xml", "Sunvale");
  EXPECT_EQ(Preferences::GetString("Level"), "my.best.xml") << "the file name exactly as listed";
  EXPECT_EQ(ActiveName(), "") << "the map opens after the frame";
  Frames(1);
  EXPECT_EQ(ActiveName(), "Sunvale");
  EXPECT_EQ(MainMenuManager::Instance(), nullptr) << "the menu went with its scene";
  Restart();
  EXPECT_EQ(Preferences::GetString("Level"), "my.best.xml") << "written to the store, not just held";

  SceneLoader::LoadSceneNow("Menu");
  // The manager that menu points to went with its scene, so from here the new one is reached
  // through Instance().
  ASSERT_NE(MainMenuManager::Instance(), nullptr);
  MainMenuManager::Instance()->LoadLevelEmptry("Sunvale");
  EXPECT_TRUE(Preferences::Has("Level"));
  // The default would come back if the key were missing, so with the check above this tells an
  // emptied key from a removed one.
  EXPECT_EQ(Preferences::GetString("Level", "unset"), "") << "an empty map after a save: the key is emptied";
  Frames(1);
  EXPECT_EQ(ActiveName(), "Sunvale");
}

/// Addresses as a store build sets them.
const MenuLinksValues kStoreLinks{"https://store.sandbox-game.net/full", "https://sandbox-game.net/privacy"};

TEST_F(MainMenuTest, TheBrowserBuildSwapsThePrivacyControlForTheFullVersionPanel) {
  // With both addresses usable, the platform alone decides which of the two controls is shown.
  MenuLinks::Get() = kStoreLinks;
  BuildMenu();
  const bool browser = Host::Platform() == Platform::Browser;
  EXPECT_EQ(menu->privacyPolicy->active_self(), !browser);
  EXPECT_EQ(menu->webGLVersion->active_self(), browser);
}

TEST_F(MainMenuTest, ThePlaceholderLinksShippedWithTheContentAreHiddenAndOpenNothing) {
  // A copy of the settings as the fixture leaves them, taken before the menu wakes.
  const MenuLinksValues shipped = MenuLinks::Get();
  EXPECT_FALSE(MenuLinks::IsSet(shipped.full_version)) << shipped.full_version;
  EXPECT_FALSE(MenuLinks::IsSet(shipped.privacy_policy)) << shipped.privacy_policy;
  BuildMenu();
  EXPECT_FALSE(menu->privacyPolicy->active_self());
  EXPECT_FALSE(menu->webGLVersion->active_self());
  menu->OpenURLFullVersion();
  menu->OpenPrivacyPolicy();
  EXPECT_TRUE(opened.empty());
  // One warning for each refused open; hiding the two panels on waking logs none with this text.
  EXPECT_EQ(LogCount("placeholder address", "warning"), 2);

  struct Case {
    const char* address;
    bool set;
  };
  // The host is compared by whole labels: a subdomain, capitals or a port do not disguise a
  // placeholder, while a host that merely ends in the same letters counts as set. The last three
  // fail for having no text, a scheme other than http or https, and no host.
  for (const Case& c : {Case{"https://sandbox-game.net/privacy", true}, Case{"http://Pages.Studio.io/x?y=1", true},
                        Case{"https://example.com/a", false}, Case{"https://www.EXAMPLE.org/", false},
                        Case{"https://shop.example", false}, Case{"https://a.test:8080/", false},
                        Case{"https://localhost/", false}, Case{"https://notexample.com/", true},
                        Case{"", false}, Case{"ftp://sandbox-game.net/", false}, Case{"https://", false}})
    EXPECT_EQ(MenuLinks::IsSet(c.address), c.set) << c.address;
}

TEST_F(MainMenuTest, TheInterstitialGoesToTheHookOrIsLoggedMissing) {
  BuildMenu();
  menu->ShowInterstitial();
  EXPECT_EQ(LogCount("Relakma.Instance Null"), 1);
  EXPECT_EQ(LogCount("ShowInterstitial"), 0);
  {
    // The inner scope ends the batch, so the hook is awake before the second request.
    LifecycleBatch batch;
    Make("Relakma")->Add<Relakma>();
  }
  menu->ShowInterstitial();
  EXPECT_EQ(LogCount("ShowInterstitial"), 1);
  EXPECT_EQ(LogCount("Relakma.Instance Null"), 1) << "no second complaint";
}

TEST_F(MainMenuTest, TheWebPagesComeFromTheLinksSettings) {
  MenuLinks::Get() = kStoreLinks;
  BuildMenu();
  const MenuLinksValues links = MenuLinks::Get();
  menu->OpenURLFullVersion();
  menu->OpenPrivacyPolicy();
  EXPECT_EQ(opened, (std::vector<std::string>{links.full_version, links.privacy_policy}));

  // Replaced after the menu woke: the open methods must read the settings when called, not keep
  // what they saw on waking.
  MenuLinks::Get() = {"", "file:///etc/passwd"};
  opened.clear();
  menu->OpenURLFullVersion();
  menu->OpenPrivacyPolicy();
  EXPECT_TRUE(opened.empty()) << "no address, and one that is no web page, open nothing";
  EXPECT_EQ(LogCount("no address for the full version", "warning"), 1);
  EXPECT_EQ(LogCount("only http and https", "warning"), 1);
}

TEST_F(MainMenuTest, ABrokenLinksFileOpensNothingAndSaysWhy) {
  const auto dir = testing_support::FreshTempDir("links");
  struct Case {
    const char* text;  // null: no file
    const char* full;
    const char* privacy;
    const char* logged;
  };
  // A file that cannot be read or parsed as an object yields two empty addresses. A bad entry
  // costs only itself: a number for one key leaves the other key's address, and an unknown key is
  // reported while the known one is kept.
  const Case cases[] = {
      {nullptr, "", "", "cannot read"},
      {"{\"fullVersion\": \"https://a.example/\",", "", "", "not a JSON object"},
      {"[1, 2]", "", "", "not a JSON object"},
      {"{\"fullVersion\": 7, \"privacyPolicy\": \"https://b.example/\"}", "", "https://b.example/", "\"fullVersion\""},
      {"{\"storePage\": \"https://c.example/\", \"fullVersion\": \"https://a.example/\"}", "https://a.example/", "",
       "\"storePage\""},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / "links.json").string();
    std::filesystem::remove(path);
    // The temporary stream closes at the end of the statement, so the text is on disk before Read
    // opens the file.
    if (c.text) std::ofstream(path) << c.text;
    // Counts start afresh for each case. The second and third log the same message, so without
    // this the third would count 2.
    Log::ClearRecent();
    const MenuLinksValues v = MenuLinks::Read(path);
    EXPECT_EQ(v.full_version, c.full) << (c.text ? c.text : "no file");
    EXPECT_EQ(v.privacy_policy, c.privacy) << (c.text ? c.text : "no file");
    EXPECT_EQ(LogCount(c.logged, "error"), 1) << (c.text ? c.text : "no file");
  }
}

TEST_F(MainMenuTest, TheGuideHidesItsHintWhenCreatedAndOpensAndCloses) {
  BuildMenu();
  EXPECT_FALSE(hint->active_self());
  guide->ActivePanel(true);
  EXPECT_TRUE(guide->guidePanel->active_self());
  guide->ChangeImage(true);
  guide->ChangeImage(false);
  EXPECT_TRUE(guide->guidePanel->active_self()) << "page requests change nothing";
  EXPECT_EQ(guide->currentImage, 0);
  guide->ActivePanel(false);
  EXPECT_FALSE(guide->guidePanel->active_self());
}

}  // namespace
