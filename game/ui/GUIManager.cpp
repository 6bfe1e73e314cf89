/*
 * Runs the in-game interface by switching groups of scene objects on and off. Creation builds the
 * picture buttons; the start applies the keyboard layout on the PC scheme, where each frame then
 * reads Tab and Escape. ActiveToolMenu, ToolMenu and Pause work from the active state of the menus
 * and the game manager's pause flag, while ChangeController and SitInChair record whether the
 * player walks, drives or sits. Pause relies on that record to pick the group to hide or bring
 * back.
 */
#include "game/ui/GUIManager.h"

#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/ControlSession.h"
#include "game/core/DisplayName.h"
#include "game/core/ScriptHelper.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/persistence/SaveName.h"
#include "game/scene/GameManager.h"
#include "game/startup/Relakma.h"
#include "game/tools/RightPanel.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GUIManager)

void GUIManager::Reflect(Reflector<GUIManager>& r) {
  r.Field("controller_type", &GUIManager::controller_type)
      .Field("saveAndLoad", &GUIManager::saveAndLoad)
      .Field("game_manager", &GUIManager::game_manager)
      .Field("right_panel", &GUIManager::right_panel)
      .Field("category", &GUIManager::category)
      .Field("cameraScreen", &GUIManager::cameraScreen)
      .Field("sizeScreenshot", &GUIManager::sizeScreenshot)
      .Field("rawImage", &GUIManager::rawImage)
      .Field("additional_gui", &GUIManager::additional_gui)
      .Field("play_gui", &GUIManager::play_gui)
      .Field("car_gui", &GUIManager::car_gui)
      .Field("seat_gui", &GUIManager::seat_gui)
      .ReadOnly("in_chair", &GUIManager::in_chair)
      .Field("toolsMenu", &GUIManager::toolsMenu)
      .Field("pauseMenu", &GUIManager::pauseMenu)
      .Field("settings_toolgun", &GUIManager::settings_toolgun)
      .Field("buttonsToHide", &GUIManager::buttonsToHide)
      .Field("objectsToActive", &GUIManager::objectsToActive)
      .Field("keyboardInfo", &GUIManager::keyboardInfo)
      .Field("save_notice", &GUIManager::save_notice)
      .Method("SetupKeyboard", &GUIManager::SetupKeyboard)
      .Method("ActiveToolMenu", &GUIManager::ActiveToolMenu)
      .Method("ToolMenu", &GUIManager::ToolMenu)
      .Method("Pause", &GUIManager::Pause)
      .Method("SetToolMode", &GUIManager::SetToolMode)
      .Method("ChangeCategory", &GUIManager::ChangeCategory)
      .Method("SetFileName", &GUIManager::SetFileName)
      .Method("Save", &GUIManager::Save)
      .Method("ChangeController", &GUIManager::ChangeController)
      .Method("Exit", &GUIManager::Exit);
}

bool GUIManager::Paused() const {
  GameManager* gm = ScriptHelper::Game().Get();
  return gm && gm->pause;
}

void GUIManager::OnCreate() {
  GenerationObjectPictures();
}

void GUIManager::GenerationObjectPictures() {
  if (!rawImage) {
    // A menu with no entries needs no template, so the error is logged just when an entry exists,
    // and once rather than per entry.
    for (const Category& c : category)
      for (const Child_Category& sub : c.child_category)
        if (!sub.objects_test.empty()) {
          Log::Error("GUIManager on \"" + scene_object()->name +
                     "\": the spawn menu has entries but no rawImage");
          return;
        }
    return;
  }
  SceneObject& button_template = *rawImage->scene_object();
  for (Category& c : category)
    for (Child_Category& sub : c.child_category)
      for (const MyObject& entry : sub.objects_test) {
        SceneObject* clone = World::Clone(button_template, button_template.transform()->parent());
        auto* picture = clone->Get<RawImage>();
        picture->textureName = entry.texture;
        if (Text* label = clone->GetInChildren<Text>(true)) label->SetText(DisplayName(entry.obj));
        // The template is loaded once here and kept by the click handler, so clicks do not load it
        // again. If it is missing, the button still appears but its click does nothing.
        Ref<SceneObject> spawned = TemplateLibrary::Load(entry.obj);
        if (!spawned) Log::Error("spawn menu: no template \"" + entry.obj + "\" for its picture button");
        if (auto* button = clone->Get<Button>())
          button->onClick.AddListener([spawned](const ArgValue&) {
            if (GameManager* gm = ScriptHelper::Game().Get(); gm && spawned) gm->Buld(spawned.Get());
          });
        sub.image.emplace_back(clone->transform());
        // The clone starts beside the template and stays there if the sub-category has no
        // container. The scale is set after the move, so that the new parent cannot leave it
        // altered.
        if (sub.parent) clone->transform()->SetParent(sub.parent.Get(), true);
        clone->transform()->SetLocalScale(glm::vec3(1.f));
        picture->uvRect = {0.f, 0.f, 1.f, 1.f};
        clone->SetActive(true);
      }
}

void GUIManager::OnStart() {
  if (ControlSession::IsPc()) SetupKeyboard();
}

void GUIManager::SetupKeyboard() {
  for (auto& image : buttonsToHide) {
    if (!image) continue;
    // The image is disabled rather than its object, which stays active; the children are therefore
    // hidden one by one.
    image->SetEnabled(false);
    image->takesPointer = false;
    for (Transform* child : image->transform()->children()) child->scene_object()->SetActive(false);
  }
  Show(objectsToActive, true);
  Show(keyboardInfo, true);
}

void GUIManager::OnFrame() {
  if (!ControlSession::IsPc()) return;
  // Tab is handled first: if both keys fall in one frame, Pause then closes the tool menu that Tab
  // opened.
  if (Input::KeyPressed(KeyCode::Tab)) ActiveToolMenu(!Shown(toolsMenu));
  if (Input::KeyPressed(KeyCode::Escape)) Pause();
}

void GUIManager::ShowActionPanel(bool shown) {
  if (right_panel) right_panel->scene_object()->SetActive(shown);
}

void GUIManager::ActiveToolMenu(bool open) {
  // On the PC scheme a closed tool menu does not open while the pause menu or the car or seat
  // interface is showing. Closing is never refused, which Pause and ChangeController depend on.
  if (ControlSession::IsPc() && open && !Shown(toolsMenu) && (Shown(pauseMenu) || Shown(car_gui) || Shown(seat_gui)))
    return;
  ShowActionPanel(!open);
  Show(toolsMenu, open);
  // Passes the menu's actual state, which stays false when toolsMenu is null even if open is true.
  if (ControlSession::IsPc())
    if (GameManager* gm = ScriptHelper::Game().Get()) gm->LockCursor(Shown(toolsMenu));
}

void GUIManager::ToolMenu() {
  if (GameManager* gm = ScriptHelper::Game().Get()) gm->Pause(false);
  // The flag is read after the game manager's call, so the groups follow the state it ended in,
  // not the argument passed.
  Show(toolsMenu, Paused());
  Show(play_gui, !Paused());
}

void GUIManager::Pause() {
  ActiveToolMenu(false);
  if (GameManager* gm = ScriptHelper::Game().Get()) gm->Pause(true);
  const bool paused = Paused();
  Show(pauseMenu, paused);
  if (paused && right_panel) right_panel->Reset();
  Show(additional_gui, !paused);
  // The in_chair_ test is needed because a chair also sets controller_type to Car.
  if (controller_type == Controller_Type::Car)
    Show(in_chair_ ? seat_gui : car_gui, !paused);
  else
    Show(play_gui, !paused);
}

void GUIManager::SetToolMode(int m) {
  GameManager* gm = ScriptHelper::Game().Get();
  if (gm && gm->toolGun) gm->toolGun->SetMode(m);
}

void GUIManager::Notice(const std::string& text) {
  if (save_notice) save_notice->SetText(text);
}

void GUIManager::Save() {
  Log::Info(SaveName::Printable(file_save_name_.value_or("")));
  if (!file_save_name_ || file_save_name_->empty()) {
    Notice(SaveName::Refusal(""));
    return;
  }
  if (!saveAndLoad) {
    Log::Error("GUIManager on \"" + scene_object()->name + "\": no saveAndLoad to save with");
    Notice("Saving is not possible here.");
    return;
  }
  Notice(saveAndLoad->Save(*file_save_name_).notice);
}

void GUIManager::ChangeController(Controller_Type type) {
  controller_type = type;
  // Cleared on each switch, so leaving a chair for walking or a car leaves no seat interface
  // behind.
  in_chair_ = false;
  Show(seat_gui, false);
  if (type == Controller_Type::Car) {
    ActiveToolMenu(false);
    if (right_panel) right_panel->Reset();
    Show(play_gui, false);
    Show(car_gui, true);
  } else {
    Show(car_gui, false);
    Show(play_gui, true);
  }
}

void GUIManager::SitInChair() {
  // Must come first: ChangeController clears in_chair_ and shows car_gui, and the lines after it
  // replace both results.
  ChangeController(Controller_Type::Car);
  in_chair_ = true;
  Show(car_gui, false);
  Show(seat_gui, true);
}

void GUIManager::Exit() {
  // Resets the time scale so that one changed in the map does not carry over into the menu.
  Time::SetScale(1);
  SceneLoader::LoadScene(kMenuBuildIndex);
  Relakma::AskForInterstitial();
}

}  // namespace game
