/*
 * Runs the player's sitting state: one toggle, reached by the E key or a call to SitDown, either
 * picks the nearest enabled seat or leaves the current one. The seat itself moves the player and
 * the cameras, while this code keeps sit and last_sitdown in step with it and switches the
 * interface. In a chair with its own camera, the look input then turns that camera in the late
 * frame.
 */
#include "game/vehicles/SitdownHelper.h"

#include "engine/core/MathF.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "game/core/ControlSession.h"
#include "game/core/Roles.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/player/TouchPad.h"
#include "game/vehicles/CarCamera.h"
#include "game/vehicles/Sitdown.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SitdownHelper)

void SitdownHelper::Reflect(Reflector<SitdownHelper>& r) {
  r.Field("car_camera", &SitdownHelper::car_camera)
      .Field("sit_button", &SitdownHelper::sit_button)
      .Field("player", &SitdownHelper::player)
      .Field("last_sitdown", &SitdownHelper::last_sitdown)
      .Field("sit", &SitdownHelper::sit)
      .Field("gui_manager", &SitdownHelper::gui_manager)
      .Field("last_vehicle", &SitdownHelper::last_vehicle)
      .Field("look_pad", &SitdownHelper::look_pad)
      .Method("SitDown", &SitdownHelper::SitDown)
      .Method("ActiveButton", &SitdownHelper::ActiveButton);
}

void SitdownHelper::OnCreate() {
  gui_manager = FindRoleOn<GUIManager, InterfaceManagerRole>(*scene_object());
}

void SitdownHelper::OnFrame() {
  // The button's own flag: E works while the button is meant to show, also under a hidden parent.
  if (!ControlSession::IsPc() || !sit_button || !sit_button->active_self() || !Input::KeyPressed(KeyCode::KeyE))
    return;
  const InterfaceManagerRole* gui = gui_manager.As<InterfaceManagerRole>();
  if (gui && gui->MenuCoversMap()) return;
  SitDown();
}

Sitdown* SitdownHelper::ChairWithView() const {
  Sitdown* seat = last_sitdown.Get();
  // The type check keeps the look input away from cars, even one whose camera field is set.
  if (!sit || !seat || seat->type != Sitdown::Type::Сhair || !seat->camera) return nullptr;
  return seat;
}

glm::vec2 SitdownHelper::LookInput() const {
  const PlatformManager* input = ScriptHelper::InputManager().Get();
  const auto* walker = player ? player->scene_object()->Get<PlayerControllerRigidbody>() : nullptr;
  // A missing walker, or a camSpeed of zero or less, falls back to 10, so the view can still turn.
  const float speed = walker && walker->camSpeed > 0 ? walker->camSpeed : 10.f;
  if (ControlSession::IsMobile()) {
    if (!look_pad) return glm::vec2(0.f);
    const glm::vec2 d = look_pad->delta();
    const bool inverted = input && input->inverseY;
    // The result's y counts downwards, so a plain pad movement is negated. At speed 10, a delta of
    // (20, 10) gives (2, -1): two degrees right and one degree up.
    return glm::vec2(d.x, inverted ? d.y : -d.y) * speed * 0.01f;
  }
  // A free cursor (a menu, the pause) holds the view, as on foot.
  if (!input || !Input::cursor_locked()) return glm::vec2(0.f);
  const glm::vec2 r = input->Rotation();
  // At speed 10, a rotation of (3, 0) turns the view 10 degrees right.
  return glm::vec2(r.x, r.y) * speed / 3.f;
}

void SitdownHelper::OnLateFrame() {
  if (Sitdown* chair = ChairWithView()) chair_look_.Turn(*chair->camera->transform(), LookInput());
}

void SitdownHelper::SitDown() {
  if (!sit) {
    FindNeatVehicleAndSit();
    return;
  }
  // The seat must be released before last_sitdown is cleared, as that reference is the way to
  // reach it. If the seat is already gone, the state and interface are still reset.
  if (Sitdown* seat = last_sitdown.Get()) seat->StandUp();
  last_sitdown = nullptr;
  sit = false;
  SwitchInterface(ControllerType::Player);
}

void SitdownHelper::FindNeatVehicleAndSit() {
  const glm::vec3 from = player ? player->position() : transform()->position();
  Sitdown* nearest = nullptr;
  float best = 0;
  for (Sitdown* seat : World::FindAll<Sitdown>()) {
    // A disabled seat could never give the player back if its car went away while occupied.
    if (!seat->enabled()) continue;
    float d = Distance(from, seat->transform()->position());
    // The null test lets the first seat in without a distance to beat. The strict comparison keeps
    // the earlier of two equally near seats, and there is no limit on how far away a seat may be.
    if (!nearest || d < best) {
      nearest = seat;
      best = d;
    }
  }
  if (!nearest) return;
  last_sitdown = nearest;
  nearest->Sit();
  // Has to be set before ChairWithView is called below, which returns null while sit is false; the
  // chair view would then not start from the camera's present direction.
  sit = true;
  if (nearest->type == Sitdown::Type::Car) {
    SwitchInterface(ControllerType::Car);
    return;
  }
  if (InterfaceManagerRole* gui = gui_manager.As<InterfaceManagerRole>()) gui->SitInChair();
  if (Sitdown* chair = ChairWithView()) chair_look_.Begin(*chair->camera->transform());
}

void SitdownHelper::ActiveButton(bool active) {
  if (sit_button) sit_button->SetActive(active);
}

void SitdownHelper::OccupiedSeatLost() {
  ActiveButton(false);
  // Resets the state without calling StandUp, because the seat has already let the player out in
  // its OnDeactivate.
  sit = false;
  last_sitdown = nullptr;
  SwitchInterface(ControllerType::Player);
}

void SitdownHelper::SwitchInterface(ControllerType type) {
  if (InterfaceManagerRole* gui = gui_manager.As<InterfaceManagerRole>()) gui->ChangeController(type);
}

}  // namespace game
