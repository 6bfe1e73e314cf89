#pragma once
// Chooses the hand tool in use: shows its model, enables its component, tells the action panel
// which tool fire drives and, under the keyboard scheme, shows the matching hint panel. Q (keyboard
// scheme) or an interface control selects the next tool the player has.
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/BoolListTraits.h"

namespace game {

class GraviPushka;
class RightPanel;
class ToolGun;

class WeaponManager : public engine::Component {
  ENGINE_COMPONENT(WeaponManager)
 public:
  static void Reflect(engine::Reflector<WeaponManager>& r);

  /// The tools' models: 0 the gravity gun, 1 the tool gun.
  std::vector<engine::Ref<engine::SceneObject>> weapons;
  /// Which tools the player has, by the same index (a missing entry counts as false).
  std::vector<bool> haveWeapons;
  /// Index of the selected tool.
  int numberWeapon = 0;
  /// The action panel.
  engine::Ref<RightPanel> right_panel;
  engine::Ref<GraviPushka> gravi_gun;
  engine::Ref<ToolGun> tool_gun;
  /// Hint panel shown while the gravity gun is in hand (keyboard scheme only).
  engine::Ref<engine::SceneObject> gravityGunInfo;
  /// Hint panel shown while the tool gun is in hand (keyboard scheme only).
  engine::Ref<engine::SceneObject> toolGunInfo;

  void OnFrame() override;

  /// Selects the next tool the player has; nothing changes during a gravity-gun hold or when the
  /// player has no tool at all.
  void WeaponChange();

 private:
  bool Has(size_t index) const { return index < haveWeapons.size() && haveWeapons[index]; }
};

}  // namespace game
