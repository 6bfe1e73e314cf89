/*
 * Fades the help panels towards the state in shown_ and swaps in the one-line hint. Each frame on
 * the PC scheme handles H, adds up play time, notes the actions used and may shrink the panels by
 * itself before Apply moves the fade a step. Once settled_ is set, by the player or by that
 * shrink, further changes come through SetShown.
 */
#include "game/ui/HelpPanels.h"

#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/GroupAlpha.h"
#include "game/core/ControlSession.h"
#include "game/core/PlayerSettings.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(HelpPanels)

void HelpPanels::Reflect(Reflector<HelpPanels>& r) {
  r.Field("panels", &HelpPanels::panels)
      .Field("line", &HelpPanels::line)
      .Field("first_minute", &HelpPanels::first_minute)
      .Field("fade", &HelpPanels::fade)
      .ReadOnly("shown", &HelpPanels::shown)
      .Method("SetShown", &HelpPanels::SetShown)
      .Method("Toggle", &HelpPanels::Toggle);
}

void HelpPanels::OnStart() {
  shown_ = PlayerSettings::ShowHelp();
  settled_ = !shown_;
  // Passing fade as the time makes the step fade / fade = 1, so the alpha reaches its end in one
  // call.
  Apply(fade);  // no fade at the start
}

void HelpPanels::SetShown(bool shown) {
  shown_ = shown;
  settled_ = true;
}

bool HelpPanels::AllUsed() {
  // Moving, looking, jumping and firing count just while the cursor is locked; once set, a flag
  // stays set.
  if (Input::cursor_locked()) {
    if (PlatformManager* input = ScriptHelper::InputManager().Get()) {
      walked_ = walked_ || input->Move(false) != glm::vec2(0.f);
      looked_ = looked_ || input->Rotation() != glm::vec2(0.f);
    }
    jumped_ = jumped_ || Input::ButtonPressed("Jump");
    fired_ = fired_ || Input::MousePressed(0);
  }
  switched_ = switched_ || (Input::KeyPressed(KeyCode::KeyQ) && !Input::keyboard_taken());
  return walked_ && looked_ && jumped_ && fired_ && switched_;
}

void HelpPanels::OnFrame() {
  if (!ControlSession::IsPc()) return;
  if (Input::KeyPressed(KeyCode::KeyH) && !Input::keyboard_taken()) Toggle();
  played_ += Time::frame();
  const bool used = AllUsed();
  if (!settled_ && shown_ && (used || played_ >= first_minute)) {
    shown_ = false;
    settled_ = true;
  }
  Apply(Time::unscaled_frame());
}

void HelpPanels::Apply(float dt) {
  // With fade 0.25 and a frame of 0.05 s the step is 0.2, five frames for a full fade; a fade of 0
  // or less switches at once.
  const float step = fade > 0 ? dt / fade : 1.f;
  for (const Ref<SceneObject>& panel : panels) {
    if (!panel) continue;
    GroupAlpha* alpha = panel->Get<GroupAlpha>() ? panel->Get<GroupAlpha>() : panel->Add<GroupAlpha>();
    alpha->alpha = std::clamp(alpha->alpha + (shown_ ? step : -step), 0.f, 1.f);
  }
  if (line && line->active_self() == shown_) line->SetActive(!shown_);
}

}  // namespace game
