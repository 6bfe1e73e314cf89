/*
 * Translates button calls or mouse and key input into calls on the gravity gun and the tool gun,
 * and keeps button colours, extra controls and the camera in step with them. Under the keyboard
 * scheme OnFrame reads the input first and calls the same methods the buttons use. A hold begins
 * in FireDown and ends in FireDown, FreezeDown or Reset; each ending clears press, restores both
 * colours and hides the extras. Rotate mode is kept both here and in the gun, so the two flags
 * have to change together.
 */
#include "game/tools/RightPanel.h"

#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "game/core/ControlSession.h"
#include "game/core/Roles.h"
#include "game/core/ScriptHelper.h"
#include "game/tools/GraviPushka.h"
#include "game/tools/ToolGun.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(RightPanel)

void RightPanel::Reflect(Reflector<RightPanel>& r) {
  r.Field("fire_button", &RightPanel::fire_button)
      .Field("fire_childs", &RightPanel::fire_childs)
      .Field("rotate_button", &RightPanel::rotate_button)
      .Field("mode", &RightPanel::mode)
      .Field("gravi_gun", &RightPanel::gravi_gun)
      .Field("tool_gun", &RightPanel::tool_gun)
      .Field("press", &RightPanel::press)
      .Field("plus", &RightPanel::plus)
      .Field("min", &RightPanel::min)
      .Field("rotate", &RightPanel::rotate)
      .Field("press_fire_color", &RightPanel::press_fire_color)
      .Field("start_fire_color", &RightPanel::start_fire_color)
      .Field("press_rotate_color", &RightPanel::press_rotate_color)
      .Field("start_rotate_color", &RightPanel::start_rotate_color)
      .Field("childActive", &RightPanel::childActive)
      .Method("FireDown", &RightPanel::FireDown)
      .Method("FireUp", &RightPanel::FireUp)
      .Method("FreezeDown", &RightPanel::FreezeDown)
      .Method("PlusDown", &RightPanel::PlusDown)
      .Method("PlusUp", &RightPanel::PlusUp)
      .Method("MinDown", &RightPanel::MinDown)
      .Method("MinUp", &RightPanel::MinUp)
      .Method("RotateDown", &RightPanel::RotateDown)
      .Method("Reset", &RightPanel::Reset);
}

namespace {
void TurnView(bool turns) {
  if (ViewSwitchRole* gm = ScriptHelper::Game().As<ViewSwitchRole>()) gm->RotateCamera(turns);
}
}  // namespace

void RightPanel::OnStart() {
  if (fire_button) start_fire_color = fire_button->color;
  if (rotate_button) start_rotate_color = rotate_button->color;
  ShowExtras(false);
}

void RightPanel::OnFrame() {
  const bool pc = ControlSession::IsPc();
  if (pc) ReadMouseAndKeys();
  // Runs after the input is read, so a wheel turn moves the prop in the same frame. If both flags
  // are set, plus wins.
  if (gravi_gun) {
    if (plus)
      gravi_gun->DistancePlus(pc ? kPcStep : kMobileStep);
    else if (min)
      gravi_gun->DistancePlus(pc ? -kPcStep : -kMobileStep);
  }
  if (press && (!gravi_gun || gravi_gun->nullObject())) Reset();  // the held object vanished
}

void RightPanel::ReadMouseAndKeys() {
  if (!Input::cursor_locked()) return;  // a menu has the cursor: its clicks are not shots
  if (Input::MousePressed(0)) FireDown();
  // Freeze, rotate and the wheel count only during a hold. A grab by the FireDown above has
  // already set childActive, so they work in that same frame.
  if (!childActive) return;
  if (Input::MousePressed(1)) FreezeDown();
  if (Input::KeyPressed(KeyCode::KeyR)) RotateDown();
  const float wheel = Input::Axis("Mouse ScrollWheel");
  // Both flags are overwritten on each read, so a wheel at rest stops the movement; one frame of
  // turning gives one 0.5 m step.
  plus = wheel > 0;
  min = wheel < 0;
}

void RightPanel::ShowExtras(bool shown) {
  for (const Ref<SceneObject>& o : fire_childs)
    if (o) o->SetActive(shown);
  childActive = shown;
}

void RightPanel::Tint(const Ref<Image>& image, const glm::vec4& color) {
  if (image) image->color = color;
}

// Only the two flags change here; the callers restore the button's colour and give the view back
// with TurnView(true).
void RightPanel::EndRotate() {
  rotate = false;
  if (gravi_gun) gravi_gun->rotation = false;
}

void RightPanel::FireDown() {
  switch (mode) {
    case Mode::ToolGun:
      if (tool_gun) tool_gun->GetObject();
      return;
    case Mode::FireMode:
      return;
    case Mode::GravityGun:
      break;
  }
  if (!gravi_gun) return;
  if (press) {
    ShowExtras(false);
    EndRotate();
    gravi_gun->DropObject();
    Tint(fire_button, start_fire_color);
    press = false;
    Tint(rotate_button, start_rotate_color);
    TurnView(true);
    return;
  }
  gravi_gun->GetObject();
  // A grab that took nothing leaves the panel idle: press stays false, so the next fire tries to
  // grab again.
  if (gravi_gun->nullObject()) return;
  ShowExtras(true);
  Tint(fire_button, press_fire_color);
  press = true;
}

void RightPanel::FreezeDown() {
  if (!press || mode != Mode::GravityGun || !gravi_gun) return;
  ShowExtras(false);
  gravi_gun->FreezObject();
  Tint(fire_button, start_fire_color);
  Tint(rotate_button, start_rotate_color);
  press = false;
  // The view was stopped only if rotate mode was on, so only then is it turned back on.
  if (rotate) {
    EndRotate();
    TurnView(true);
  }
}

void RightPanel::RotateDown() {
  if (rotate) {
    Tint(rotate_button, start_rotate_color);
    EndRotate();
    TurnView(true);
    return;
  }
  Tint(rotate_button, press_rotate_color);
  TurnView(false);
  rotate = true;
  if (gravi_gun) gravi_gun->rotation = true;
}

void RightPanel::Reset() {
  if (!press) return;
  ShowExtras(false);
  EndRotate();
  // Reset also runs when the prop has vanished. Then there is nothing to drop, but the panel must
  // still return to idle.
  if (gravi_gun && !gravi_gun->nullObject()) gravi_gun->DropObject();
  Tint(fire_button, start_fire_color);
  Tint(rotate_button, start_rotate_color);
  press = false;
  TurnView(true);
}

}  // namespace game
