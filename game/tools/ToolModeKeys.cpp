/*
 * Polls the number row and hands a pressed mode digit to the tool gun; Update and TakesDigit both
 * ask Choosing, so the digits are claimed under the same condition that lets them select a mode.
 */
#include "game/tools/ToolModeKeys.h"

#include "engine/platform/Input.h"
#include "game/scene/ScriptHelper.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(ToolModeKeys)

void ToolModeKeys::Reflect(Reflector<ToolModeKeys>& r) { r.Field("tool_gun", &ToolModeKeys::tool_gun); }

bool ToolModeKeys::Choosing() const {
  return tool_gun && tool_gun->IsActiveAndEnabled() && ScriptHelper::IsPc() && Input::cursor_locked();
}

bool ToolModeKeys::TakesDigit(int n) const {
  return n >= static_cast<int>(ToolGun::Mode::Weld) && n <= static_cast<int>(ToolGun::Mode::Dynamite) && Choosing();
}

void ToolModeKeys::Update() {
  if (!Choosing()) return;
  // The loop does not stop at a match, so with 2 and 5 pressed in one frame Delete is set first
  // and HoverBall remains.
  for (int m = static_cast<int>(ToolGun::Mode::Weld); m <= static_cast<int>(ToolGun::Mode::Dynamite); ++m)
    if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha0) + m))) tool_gun->SetMode(m);
}

}  // namespace game
