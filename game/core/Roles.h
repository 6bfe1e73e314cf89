#pragma once
// What a folder uses of a manager that lives in a folder above it, as a small interface the
// manager implements (reached with `ref.As<Role>()` or `object->Get<Role>()`). Everything else goes
// straight down the tree of folders (docs/ARCHITECTURE.md, "The game layer").
#include "engine/scene/SceneObject.h"
#include "game/core/Enumerations.h"

namespace game {

/// The interface manager (`GUIManager`, ui/), to the input manager, the camera sway and the seat
/// manager below it.
class InterfaceManagerRole {
 public:
  virtual ~InterfaceManagerRole() = default;
  /// The driving state (`controller_type`).
  virtual ControllerType DrivingState() const = 0;
  /// Sets the driving state and shows the interface that goes with it.
  virtual void ChangeController(ControllerType type) = 0;
  /// True while the tool menu is shown.
  virtual bool ToolMenuShown() const = 0;
  /// The player sat down in a chair: the driving state as for any seat, but the chair's own
  /// interface (look and stand up) instead of the driving one.
  virtual void SitInChair() = 0;
  /// True while a menu (the tool menu or the pause menu) covers the map.
  virtual bool MenuCoversMap() const = 0;
};

/// The gravity gun (`GraviPushka`, tools/), to the camera sway (player/).
class HeldObjectTurnRole {
 public:
  virtual ~HeldObjectTurnRole() = default;
  /// True while the look input turns the held object instead of the view (the gun's rotate mode).
  virtual bool TurningHeldObject() const = 0;
};

/// The game manager (`GameManager`, scene/), to the action panel (tools/).
class ViewSwitchRole {
 public:
  virtual ~ViewSwitchRole() = default;
  /// Whether the look input turns the player's view.
  virtual void RotateCamera(bool rotate) = 0;
};

/// The component on `object` that plays `Role`, as a handle of its class `T` (which may be known
/// here only by its declaration); null when none does.
template <class T, class Role>
engine::Ref<T> FindRoleOn(const engine::SceneObject& object) {
  const auto* component = dynamic_cast<const engine::Object*>(object.Get<Role>());
  return engine::Ref<T>::FromId(component ? component->Id() : engine::ObjectId{});
}

}  // namespace game
