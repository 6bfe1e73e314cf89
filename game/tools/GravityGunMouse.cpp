/*
 * Turns mouse and key presses into calls on the gravity gun, once per frame. The gun's nullObject
 * decides whether a left click grabs or drops, and rotating_ remembers that this component stopped
 * the view, so that EndRotate gives it back only then.
 */
#include "game/tools/GravityGunMouse.h"

#include "engine/platform/Input.h"
#include "game/scene/GameManager.h"
#include "game/scene/ScriptHelper.h"
#include "game/tools/GraviPushka.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(GravityGunMouse)

void GravityGunMouse::Reflect(Reflector<GravityGunMouse>& r) {
  r.Field("gravi_gun", &GravityGunMouse::gravi_gun).Field("distance_step", &GravityGunMouse::distance_step);
}

void GravityGunMouse::EndRotate() {
  if (gravi_gun) gravi_gun->rotation = false;
  if (rotating_)
    if (GameManager* gm = ScriptHelper::Game()) gm->RotateCamera(true);
  rotating_ = false;
}

void GravityGunMouse::Update() {
  GraviPushka* gun = gravi_gun.Get();
  if (!gun) return;
  // Runs ahead of the returns below, so the view is released even when the cursor is unlocked or
  // the gun is disabled.
  if (rotating_ && gun->nullObject()) EndRotate();  // the held prop vanished or was let go
  if (!ScriptHelper::IsPc() || !Input::cursor_locked() || !gun->IsActiveAndEnabled()) return;

  if (Input::GetMouseButtonDown(0)) {
    if (gun->nullObject()) {
      gun->GetObject();
    } else {
      EndRotate();
      gun->DropObject();
    }
  }
  // Asked again because the click above may have missed or just dropped the prop.
  if (gun->nullObject()) return;
  if (Input::GetMouseButtonDown(1)) {
    EndRotate();
    gun->FreezObject();
    return;
  }
  if (Input::GetKeyDown(KeyCode::R)) {
    if (rotating_) {
      EndRotate();
    } else if (gun->mode == GraviPushka::Mode::Bulding) {
      rotating_ = true;
      gun->rotation = true;
      if (GameManager* gm = ScriptHelper::Game()) gm->RotateCamera(false);
    }
  }
  // Only the sign of the wheel counts: a fast spin moves the prop one step per frame, like a slow
  // one.
  const float wheel = Input::GetAxis("Mouse ScrollWheel");
  if (wheel > 0)
    gun->DistancePlus(distance_step);
  else if (wheel < 0)
    gun->DistancePlus(-distance_step);
}

}  // namespace game
