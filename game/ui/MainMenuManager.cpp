/*
 * Runs the menu by switching scene objects on and off: the four screen methods go through
 * ShowOnly, and the saves screen also asks its list to refill. OnCreate registers the component as
 * the class instance, finds the SavesList on its own object and decides which link controls
 * appear. The two link methods share Open, which tests the address again before the host gets it,
 * so a control left visible still opens no placeholder.
 */
#include "game/ui/MainMenuManager.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "game/core/ClassInstance.h"
#include "game/core/LevelChoice.h"
#include "game/persistence/SavesList.h"
#include "game/startup/Relakma.h"
#include "game/ui/MenuLinks.h"
#include "game/ui/QuickGuide.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(MainMenuManager)

namespace {
// Tolerates an unset reference, so a scene may leave out some of the screens or panels.
void Show(const Ref<SceneObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// Opens `address` through the host, or logs why not; `what` is used only in the log text. The
// IsSet test applies to addresses beginning with "http"; one with another scheme goes to the host
// as it stands.
void Open(const std::string& address, const char* what) {
  if (address.empty()) {
    Log::Warning(std::string("the menu has no address for ") + what + " (content/settings/links.json)");
    return;
  }
  if (address.rfind("http", 0) == 0 && !MenuLinks::IsSet(address)) {
    Log::Warning(std::string("not opening the placeholder address for ") + what + ": " + address);
    return;
  }
  Host::OpenAddress(address);
}
}  // namespace

void MainMenuManager::Reflect(Reflector<MainMenuManager>& r) {
  r.Field("main_menu", &MainMenuManager::main_menu)
      .Field("load_menu", &MainMenuManager::load_menu)
      .Field("saves_menu", &MainMenuManager::saves_menu)
      .Field("info_menu", &MainMenuManager::info_menu)
      .Field("privacyPolicy", &MainMenuManager::privacyPolicy)
      .Field("webGLVersion", &MainMenuManager::webGLVersion)
      .Field("quickGuide", &MainMenuManager::quickGuide)
      .Method("MainMenu", &MainMenuManager::MainMenu)
      .Method("LoadMenu", &MainMenuManager::LoadMenu)
      .Method("SavesMenu", &MainMenuManager::SavesMenu)
      .Method("InfoMenu", &MainMenuManager::InfoMenu)
      .Method("LoadLevelEmptry", &MainMenuManager::LoadLevelEmptry)
      .Method("ShowInterstitial", &MainMenuManager::ShowInterstitial)
      .Method("OpenURLFullVersion", &MainMenuManager::OpenURLFullVersion)
      .Method("OpenPrivacyPolicy", &MainMenuManager::OpenPrivacyPolicy);
}

MainMenuManager* MainMenuManager::Instance() { return ClassInstance<MainMenuManager>::Get(); }

void MainMenuManager::OnCreate() {
  ClassInstance<MainMenuManager>::Set(this);
  saves_list_ = scene_object()->Get<SavesList>();
  const bool browser = Host::Platform() == Platform::Browser;
  // A link whose address is not set (the placeholders shipped with the content) is not offered.
  Show(privacyPolicy, !browser && MenuLinks::IsSet(MenuLinks::Get().privacy_policy));
  Show(webGLVersion, browser && MenuLinks::IsSet(MenuLinks::Get().full_version));
  if (quickGuide) quickGuide->HideHintIfOpenedBefore();
}

SavesList* MainMenuManager::savesList() const { return saves_list_.Get(); }

void MainMenuManager::ShowOnly(const Ref<SceneObject>& screen) {
  // The loop goes over pointers to the four fields, so no Ref is copied. If the wanted screen is
  // unset, the others are still hidden and nothing shows.
  for (const Ref<SceneObject>* s : {&main_menu, &load_menu, &saves_menu, &info_menu}) Show(*s, *s == screen);
}

void MainMenuManager::MainMenu() { ShowOnly(main_menu); }
void MainMenuManager::LoadMenu() { ShowOnly(load_menu); }
void MainMenuManager::SavesMenu() {
  ShowOnly(saves_menu);
  // The list is null when the manager's object carries no SavesList; the screen then opens without
  // a refill.
  if (saves_list_) saves_list_->GetListSaves();
}
void MainMenuManager::InfoMenu() { ShowOnly(info_menu); }

void MainMenuManager::LoadLevelFile(const std::string& namesave, const std::string& map) {
  LevelChoice::Open(namesave, map);
}

void MainMenuManager::LoadLevelEmptry(std::string map) { LoadLevelFile("", map); }

void MainMenuManager::ShowInterstitial() { Relakma::AskForInterstitial(); }

void MainMenuManager::OpenURLFullVersion() { Open(MenuLinks::Get().full_version, "the full version"); }

void MainMenuManager::OpenPrivacyPolicy() { Open(MenuLinks::Get().privacy_policy, "the privacy policy"); }

}  // namespace game
