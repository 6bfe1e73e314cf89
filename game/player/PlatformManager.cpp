/*
 * Supplies movement and look vectors from whichever controls the session uses. OnCreate settles
 * the scheme first; Move and Rotation then pick their source by it on each call, reading axes
 * under Pc and the on-screen controls under Mobile. An on-screen control that is not set reads as
 * zero.
 */
#include "game/player/PlatformManager.h"

#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "game/core/ControlSession.h"
#include "game/core/Roles.h"
#include "game/player/CarControl.h"
#include "game/player/Joystick.h"
#include "game/player/TouchPad.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlatformManager)

void PlatformManager::Reflect(Reflector<PlatformManager>& r) {
  r.Field("control", &PlatformManager::control)
      .Field("joystick", &PlatformManager::joystick)
      .Field("touchpad", &PlatformManager::touchpad)
      .Field("car_control", &PlatformManager::car_control)
      .Field("inverseY", &PlatformManager::inverseY)
      .Field("gui_manager", &PlatformManager::gui_manager);
}

void PlatformManager::OnCreate() {
  gui_manager = FindRoleOn<GUIManager, InterfaceManagerRole>(*scene_object());
  const auto& settings = scene_object()->scene()->settings;
  if (auto it = settings.find("control"); it != settings.end()) {
    LoadContext ctx;
    // Parsed into a copy, so a value that fails to parse or names another scheme leaves control as
    // it was.
    Control scheme = control;
    if (FieldTraits<Control>::FromJson(scheme, *it, ctx) && (scheme == Control::Pc || scheme == Control::Mobile))
      control = scheme;
    else
      Log::Warning("the scene's control scheme " + it->dump() + " is not Pc or Mobile; keeping " +
                   FieldTraits<Control>::ToJson(control, {}).get<std::string>());
  }
  // Must follow the setting above, since the players and the flight controls ask ControlSession,
  // not this field, which scheme is in use.
  ControlSession::Publish(control, *this);
  // The touch scheme on a desktop or in a desktop browser: the mouse acts as a finger.
  if (control == Control::Mobile && Host::Platform() != Platform::Android) Input::SetMouseAsTouch(true);
}

glm::vec2 PlatformManager::Move(bool /*raw*/) const {
  switch (control) {
    case Control::Pc: {
      glm::vec2 m(Input::RawAxis("Horizontal"), Input::RawAxis("Vertical"));
      float len = glm::length(m);
      // Normalised so that a diagonal is no faster than a straight line: (1, 1) becomes about
      // (0.71, 0.71).
      return len > 1e-5f ? m / len : glm::vec2(0.f);
    }
    case Control::Mobile: {
      const InterfaceManagerRole* gui = gui_manager.As<InterfaceManagerRole>();
      // In a car the pedals replace the stick altogether: without car_control the answer is zero,
      // not the stick's direction.
      if (gui && gui->DrivingState() == ControllerType::Car) {
        return car_control ? glm::vec2(car_control->x, car_control->y) : glm::vec2(0.f);
      }
      return joystick ? glm::vec2(joystick->joydelta.x, joystick->joydelta.z) : glm::vec2(0.f);
    }
  }
  return glm::vec2(0.f);
}

glm::vec2 PlatformManager::Rotation() const {
  switch (control) {
    case Control::Pc: {
      float a = Input::Axis("Mouse X"), b = Input::Axis("Mouse Y");
      // The mouse counts up as positive while the result counts down as positive, hence the minus.
      return inverseY ? glm::vec2(a, b) : glm::vec2(a, -b);
    }
    case Control::Mobile: {
      if (!touchpad) return glm::vec2(0.f);
      glm::vec2 d = touchpad->delta();
      return inverseY ? d : glm::vec2(d.x, -d.y);
    }
  }
  return glm::vec2(0.f);
}

}  // namespace game
