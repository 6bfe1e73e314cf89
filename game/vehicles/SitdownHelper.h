#pragma once
// The seat manager, one per map scene on the interface manager's object: the sit button and the E
// key seat the player in the nearest seat of the scene and stand them up again, switching the
// interface between walking and driving. In a chair the player looks around from the chair's own
// camera, kept level, with the chair's interface instead of the driving one. E does nothing while a
// menu covers the map.
#include "engine/scene/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Managers.h"
#include "game/vehicles/ChairLook.h"

namespace game {

class CarCamera;
class Sitdown;
class TouchPad;

class SitdownHelper : public engine::Component {
  ENGINE_COMPONENT(SitdownHelper)
 public:
  static void Reflect(engine::Reflector<SitdownHelper>& r);

  /// The one chase camera of the scene, active only while the player drives.
  engine::Ref<CarCamera> car_camera;
  /// The sit and stand-up button of the on-foot interface.
  engine::Ref<engine::SceneObject> sit_button;
  /// The player: origin of the seat search, and the object seats switch off and on.
  engine::Ref<engine::Transform> player;
  /// The occupied seat (or the one left last).
  engine::Ref<Sitdown> last_sitdown;
  /// Whether the player is seated.
  bool sit = false;
  /// The interface manager on the same object, taken when the component is created.
  engine::Ref<GUIManager> gui_manager;
  /// The seat whose trigger volume the player entered last.
  engine::Ref<engine::SceneObject> last_vehicle;
  /// The chair interface's look pad (the touch scheme's look while sitting in a chair).
  engine::Ref<TouchPad> look_pad;

  void OnCreate() override;
  void OnFrame() override;
  /// Turns a chair's camera by the look input while the player sits there.
  void OnLateFrame() override;

  /// On foot: sits in the nearest seat of the scene. Seated: stands up.
  void SitDown();
  /// Shows or hides the sit button.
  void ActiveButton(bool active);
  /// The occupied seat went away (disabled or destroyed) after letting the player out: back on
  /// foot with the on-foot interface, no seat occupied, the sit button hidden.
  void OccupiedSeatLost();

 private:
  void FindNeatVehicleAndSit();
  /// The occupied chair with a camera of its own, if the player sits in one.
  Sitdown* ChairWithView() const;
  /// This frame's look input in degrees, at the player's sensitivity.
  glm::vec2 LookInput() const;
  ChairLook chair_look_;
  /// Sets the driving state and shows its interface (nothing without an interface manager).
  void SwitchInterface(ControllerType type);
};

}  // namespace game
