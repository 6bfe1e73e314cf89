#pragma once
// The scene-wide managers as the scene layer sees them. The registry and the game manager refer to
// managers whose classes live in higher layers (the input manager in player/, the interface manager
// in ui/, the parameter panel in gadgets/, the tool gun and the undo history in tools/); they name
// them here, and use what they need of them through the roles below, which those managers play. So no game folder includes a header of a folder above it (scene < player < gadgets
// < tools < vehicles < persistence < ui < startup).
// Lower folders of the game use the same means: the registry's seat manager (vehicles/), the seat
// manager's interface switch (ui/), and the camera sway's gravity gun (tools/) and tool menu (ui/).
#include "engine/scene/RefTraits.h"
#include "engine/scene/SceneObject.h"

namespace game {

/// The control scheme (`PlatformManager::Control`): keyboard and mouse, or touch. A scene setting,
/// fixed while the scene runs.
enum class ControlScheme { Pc = 0, Mobile = 1 };
/// The driving state (`GUIManager::Controller_Type`): on foot or driving.
enum class ControllerType { Player = 0, Car = 1 };

class SitdownHelper;
class GraviPushka;
class PlatformManager;
class GUIManager;
class PlayerControllerRigidbody;
class Parameter;
class ToolGun;
class BackManager;

/// The input manager, to the layers below it: the scene's control scheme.
class ControlSchemeRole {
 public:
  virtual ~ControlSchemeRole() = default;
  /// The control scheme; the scene's "control" setting (or the runner's --control) overrides it.
  ControlScheme control = ControlScheme::Pc;
};

/// The interface manager, to the layers below it: the driving state.
class DrivingStateRole {
 public:
  virtual ~DrivingStateRole() = default;
  /// Written only by the interface manager's ChangeController.
  ControllerType controller_type = ControllerType::Player;
};

/// The interface manager, to the seat manager: the switch between the on-foot and the driving
/// interface.
class DrivingSwitchRole {
 public:
  virtual ~DrivingSwitchRole() = default;
  /// Sets the driving state and shows the interface that goes with it.
  virtual void ChangeController(ControllerType type) = 0;
};

/// The interface manager, to the camera sway: whether the tool menu is open.
class ToolMenuRole {
 public:
  virtual ~ToolMenuRole() = default;
  /// True while the tool menu is shown.
  virtual bool ToolMenuShown() const = 0;
};

/// The gravity gun, to the camera sway: whether the look input turns a held object instead of the
/// view.
class HeldObjectTurnRole {
 public:
  virtual ~HeldObjectTurnRole() = default;
  /// True while the gun's rotate mode is on.
  virtual bool TurningHeldObject() const = 0;
};

/// The player, to the game manager: its view and the switch that lets the look input turn it.
class PlayerViewRole {
 public:
  virtual ~PlayerViewRole() = default;
  /// The view camera, a child of the body.
  engine::Ref<engine::Transform> camera;
  /// Whether the look input turns the view (off while paused).
  bool rotate = false;
};

/// The undo history, to the game manager: every spawned object is recorded so that undo removes it.
class UndoHistoryRole {
 public:
  virtual ~UndoHistoryRole() = default;
  /// Records the creation of `created`; undoing that step destroys it (with everything under it).
  virtual void AddDelete(engine::SceneObject* created) = 0;
};

/// The manager of type T on an object, by its declared name (T may be only declared here).
template <class T>
engine::Ref<T> FindManagerOn(engine::SceneObject* object) {
  engine::Component* c = engine::detail::FindComponentNamed(object, engine::DeclaredComponent<T>::name);
  return engine::Ref<T>::FromId(c ? c->Id() : engine::ObjectId{});
}

/// True under the keyboard-and-mouse scheme of the scene's input manager (false when there is none).
inline bool IsPcScheme(const engine::Ref<PlatformManager>& input) {
  const ControlSchemeRole* scheme = input.As<ControlSchemeRole>();
  return scheme && scheme->control == ControlScheme::Pc;
}

}  // namespace game

ENGINE_ENUM_NAMES(game::ControlScheme, "Pc", "Mobile")
ENGINE_ENUM_NAMES(game::ControllerType, "Player", "Car")
ENGINE_DECLARE_COMPONENT(game::SitdownHelper, "SitdownHelper");
ENGINE_DECLARE_COMPONENT(game::GraviPushka, "GraviPushka");
ENGINE_DECLARE_COMPONENT(game::PlatformManager, "PlatformManager");
ENGINE_DECLARE_COMPONENT(game::GUIManager, "GUIManager");
ENGINE_DECLARE_COMPONENT(game::PlayerControllerRigidbody, "PlayerControllerRigidbody");
ENGINE_DECLARE_COMPONENT(game::Parameter, "Parameter");
ENGINE_DECLARE_COMPONENT(game::ToolGun, "ToolGun");
ENGINE_DECLARE_COMPONENT(game::BackManager, "BackManager");
