/*
 * Sways the object around the local position it had at start. Each frame the look input becomes a
 * clamped target offset, and the position eases toward rest plus that offset. With no look input
 * the target is zero, which brings the object back to rest.
 */
#include "game/player/SmoothCamera.h"

#include "engine/core/MathF.h"
#include "engine/scene/Time.h"
#include "game/core/ControlSession.h"
#include "game/core/Roles.h"
#include "game/core/ScriptHelper.h"
#include "game/player/PlatformManager.h"
#include "game/player/PlayerControllerRigidbody.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(SmoothCamera)

void SmoothCamera::Reflect(Reflector<SmoothCamera>& r) {
  r.Field("gravi_gun", &SmoothCamera::gravi_gun)
      .Field("player_controller", &SmoothCamera::player_controller)
      .Field("amount", &SmoothCamera::amount)
      .Field("maxAmount", &SmoothCamera::maxAmount)
      .Field("smooth", &SmoothCamera::smooth)
      .ReadOnly("def", &SmoothCamera::rest_position)
      .ReadOnly("factor", &SmoothCamera::target_offset);
}

void SmoothCamera::OnStart() {
  def_ = transform()->local_position();
}

glm::vec2 SmoothCamera::ScaledLook() const {
  PlatformManager* input = ScriptHelper::InputManager().Get();
  const PlayerControllerRigidbody* player = player_controller.Get();
  if (!input || !player) return glm::vec2(0.f);
  // Touch input has its own scale and returns before the tool menu check, so an open menu stops
  // the sway only off mobile.
  if (ControlSession::IsMobile()) return input->Rotation() * 0.01f * player->camSpeed;
  const InterfaceManagerRole* gui = input->gui_manager.As<InterfaceManagerRole>();
  if (gui && gui->ToolMenuShown()) return glm::vec2(0.f);
  return input->Rotation() * player->camSpeed * 0.5f;
}

void SmoothCamera::OnFrame() {
  const HeldObjectTurnRole* gun = gravi_gun.As<HeldObjectTurnRole>();
  // Leaving here keeps the last offset as it is; the object does not ease back meanwhile.
  if (gun && gun->TurningHeldObject()) return;
  const glm::vec2 v = ScaledLook();
  // With amount 0.02 and maxAmount 0.03, the limit is reached at a scaled look of 1.5.
  factor_.x = Clamp(-v.x * amount, -maxAmount, maxAmount);
  factor_.y = Clamp(v.y * amount, -maxAmount, maxAmount);
  // The clamp keeps a long frame from overshooting the target.
  const float t = Clamp01(Time::frame() * smooth);
  Transform& self = *transform();
  self.SetLocalPosition(self.local_position() + (def_ + factor_ - self.local_position()) * t);
}

}  // namespace game
