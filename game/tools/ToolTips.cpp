/*
 * Writes the tool gun's mode onto its tooltip and switches the panel on or off; each reference is
 * optional and skipped when unset.
 */
#include "game/tools/ToolTips.h"

#include "engine/ui/Text.h"
#include "game/core/ControlSession.h"
#include "game/core/DisplayName.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ToolTips)

void ToolTips::Reflect(engine::Reflector<ToolTips>& r) {
  r.Field("panel", &ToolTips::panel).Field("main_name", &ToolTips::main_name).Field("hint", &ToolTips::hint);
}

void ToolTips::SetMode(ToolGun::Mode mode) {
  const auto names = engine::EnumNames<ToolGun::Mode>::Get();
  const size_t index = static_cast<size_t>(mode);
  // The enum value indexes the name list, so the list must keep the enum's order: HoverBall is 5
  // and names[5] is "HoverBall". A value outside the list leaves the old text.
  if (main_name && index < names.size()) main_name->text = DisplayName(std::string(names[index]));
  if (hint) {
    hint->text = ControlSession::IsMobile() ? kChooseTouch : kChoosePc;
    hint->scene_object()->SetActive(mode == ToolGun::Mode::None);
  }
}

void ToolTips::SetActive(bool active) {
  if (panel && panel->active_self() != active) panel->SetActive(active);
}

}  // namespace game
