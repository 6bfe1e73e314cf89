#pragma once
// The seat manager, one per map scene on the interface manager's object: the sit button and the E
// key seat the player in the nearest seat of the scene and stand them up again, switching the
// interface between walking and driving.
#include "engine/scene/SceneObject.h"
#include "game/core/Enumerations.h"
#include "game/core/Managers.h"

namespace game {

class CarCamera;
class Sitdown;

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

  void OnCreate() override;
  void OnFrame() override;

  /// On foot: sits in the nearest seat of the scene. Seated: stands up.
  void SitDown();
  /// Shows or hides the sit button.
  void ActiveButton(bool active);
  /// The occupied seat went away (disabled or destroyed) after letting the player out: back on
  /// foot with the on-foot interface, no seat occupied, the sit button hidden.
  void OccupiedSeatLost();

 private:
  void FindNeatVehicleAndSit();
  /// Sets the driving state and shows its interface (nothing without an interface manager).
  void SwitchInterface(ControllerType type);
};

}  // namespace game
