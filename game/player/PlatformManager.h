#pragma once
// The input manager: the movement direction and the look delta for every consumer, from the
// keyboard and mouse or from the on-screen stick, look pad and pedals.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Managers.h"

namespace game {

class Joystick;
class TouchPad;
class CarControl;

class PlatformManager : public engine::Component {
  ENGINE_COMPONENT(PlatformManager)
 public:
  using Control = ControlScheme;
  static void Reflect(engine::Reflector<PlatformManager>& r);
  /// The control scheme; the scene's "control" setting (or the runner's --control) overrides it.
  /// Published as the session's scheme (ControlSession) when the manager is created.
  Control control = Control::Pc;
  engine::Ref<Joystick> joystick;
  engine::Ref<TouchPad> touchpad;
  engine::Ref<CarControl> car_control;
  /// Do not negate the vertical look axis.
  bool inverseY = false;
  /// The interface manager on the same object, taken when the manager is created.
  engine::Ref<GUIManager> gui_manager;

  /// Settles the scheme (field or scene setting), publishes it and takes the interface manager.
  void OnCreate() override;

  /// (strafe right, forward): unit length or zero under Pc; the stick's direction or the pedals
  /// under Mobile. `raw` changes nothing.
  glm::vec2 Move(bool raw) const;
  /// (turn right, turn down) look delta for this frame.
  glm::vec2 Rotation() const;
};

}  // namespace game
