#pragma once
// The gravity gun on the mouse under the keyboard scheme, until the action panel drives the tools:
// left button grabs and releases, right button freezes, R turns rotate mode on and off (holding
// the view still meanwhile), the scroll wheel pushes the prop away or pulls it nearer. Only while
// the cursor is locked, so clicks on open menus never grab.
#include "engine/scene/GameObject.h"

namespace game {

class GraviPushka;

class GravityGunMouse : public engine::Component {
  ENGINE_COMPONENT(GravityGunMouse)
 public:
  static void Reflect(engine::Reflector<GravityGunMouse>& r);

  /// The gun the mouse drives.
  engine::Ref<GraviPushka> gravi_gun;
  /// Metres the carry distance moves per frame while the wheel turns.
  float distance_step = 0.5f;

  void Update() override;

 private:
  /// Leaves rotate mode and lets the view turn again.
  void EndRotate();
  /// Rotate mode as this component set it.
  bool rotating_ = false;
};

}  // namespace game
