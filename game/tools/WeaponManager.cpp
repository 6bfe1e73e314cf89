/*
 * Switches between the hand tools. WeaponChange finds the next owned index, then brings the tool
 * components, the action panel's mode, the models and the hint panels into line with it. It is
 * reached from the Q key in OnFrame or through its reflected method, and returns before changing
 * anything if a hold is on or no tool is owned.
 */
#include "game/tools/WeaponManager.h"

#include "engine/platform/Input.h"
#include "game/core/ControlSession.h"
#include "game/core/ScriptHelper.h"
#include "game/tools/GraviPushka.h"
#include "game/tools/RightPanel.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(WeaponManager)

void WeaponManager::Reflect(Reflector<WeaponManager>& r) {
  r.Field("weapons", &WeaponManager::weapons)
      .Field("haveWeapons", &WeaponManager::haveWeapons)
      .Field("numberWeapon", &WeaponManager::numberWeapon)
      .Field("right_panel", &WeaponManager::right_panel)
      .Field("gravi_gun", &WeaponManager::gravi_gun)
      .Field("tool_gun", &WeaponManager::tool_gun)
      .Field("gravityGunInfo", &WeaponManager::gravityGunInfo)
      .Field("toolGunInfo", &WeaponManager::toolGunInfo)
      .Method("WeaponChange", &WeaponManager::WeaponChange);
}

void WeaponManager::OnFrame() {
  // Q typed into a text field must not switch tools.
  if (ControlSession::IsPc() && Input::KeyPressed(KeyCode::KeyQ) && !Input::text_input_wanted()) WeaponChange();
}

void WeaponManager::WeaponChange() {
  if (gravi_gun && !gravi_gun->nullObject()) return;  // no change during a hold
  const size_t count = weapons.size();
  size_t index = numberWeapon >= 0 ? static_cast<size_t>(numberWeapon) : 0;
  size_t tried = 0;
  // Steps round the list, wrapping to 0, and `tried` ends the search after one lap. With two tools
  // and only tool 0 owned, it tries 1, then returns to 0 and selects it again.
  do {
    index = index + 1 >= count ? 0 : index + 1;
  } while (!Has(index) && ++tried < count);
  if (!Has(index)) return;  // the player has no tool
  numberWeapon = static_cast<int>(index);

  // Both go off before one goes on, so the two guns are never enabled together during the switch.
  if (gravi_gun) gravi_gun->SetEnabled(false);
  if (tool_gun) tool_gun->SetEnabled(false);
  if (index == 1) {
    if (right_panel) right_panel->mode = RightPanel::Mode::ToolGun;
    if (tool_gun) tool_gun->SetEnabled(true);
  } else if (index == 0) {
    if (right_panel) right_panel->mode = RightPanel::Mode::GravityGun;
    if (gravi_gun) gravi_gun->SetEnabled(true);
  }
  for (size_t i = 0; i < count; ++i)
    if (weapons[i] && i != index) weapons[i]->SetActive(false);
  if (weapons[index]) weapons[index]->SetActive(true);

  // The hint panels belong to the keyboard scheme; elsewhere they are left as they are.
  if (!ControlSession::IsPc()) return;
  const bool tool_in_hand = tool_gun && tool_gun->enabled();
  if (gravityGunInfo) gravityGunInfo->SetActive(!tool_in_hand);
  if (toolGunInfo) toolGunInfo->SetActive(tool_in_hand);
}

}  // namespace game
