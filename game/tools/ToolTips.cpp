#include "game/tools/ToolTips.h"

#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ToolTips)

void ToolTips::Reflect(engine::Reflector<ToolTips>& r) {
  r.Field("panel", &ToolTips::panel).Field("main_name", &ToolTips::main_name);
}

void ToolTips::SetMode(ToolGun::Mode mode) {
  const auto names = engine::EnumNames<ToolGun::Mode>::Get();
  const size_t index = static_cast<size_t>(mode);
  if (main_name && index < names.size()) main_name->text = names[index];
}

void ToolTips::Say(const std::string& text) {
  if (main_name) main_name->text = text;
}

void ToolTips::SetActive(bool active) {
  if (panel && panel->active_self() != active) panel->SetActive(active);
}

}  // namespace game
