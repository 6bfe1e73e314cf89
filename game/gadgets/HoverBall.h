#pragma once
// A hover ball holds its weld group at a target height: every physics step it sets its own
// vertical velocity toward that height, straight up or down, and a fixed joint to the group's
// root body carries the group along (so it holds the same at any frame rate). Its up and down
// numbers raise and lower the target while held.
#include "engine/scene/SceneObject.h"

namespace engine {
class FixedJoint;
class Rigidbody;
}  // namespace engine

namespace game {

class HoverBall : public engine::Component {
  ENGINE_COMPONENT(HoverBall)
 public:
  static void Reflect(engine::Reflector<HoverBall>& r);

  /// Fastest climb or descent toward the target, metres a second.
  static constexpr float kMaxSpeed = 30.f;
  /// Vertical speed per metre of remaining height near the target, 1/s: the ball slows down as it
  /// nears its height instead of overshooting, and a group of a few times its mass sags only
  /// centimetres below.
  static constexpr float kGain = 20.f;

  /// Number (0..9) of the button that raises the target; any other number never fires.
  int up_button = 0;
  /// Number (0..9) of the button that lowers it.
  int down_button = 0;
  /// Rate of change of the target height while a button is held, metres a second.
  float speed = 2;
  /// The group's root body, to which the joint is fixed.
  engine::Ref<engine::Rigidbody> parent_rig;
  /// Target height (world y), metres; 0 means not yet set.
  float height = 0;
  /// The fixed joint on the ball's own object.
  engine::Ref<engine::FixedJoint> joint;
  /// The ball's own body.
  engine::Ref<engine::Rigidbody> my_rig;

  void OnStart() override;
  void OnActivate() override;
  void OnPhysicsStep() override;
  void OnDeactivate() override;

  /// Takes the body of its topmost ancestor and fixes the joint to it.
  void ResetRigdbodyParent();
  /// Held-event handlers: raise (lower) the target by speed × frame time while `n` is the up (down) number.
  void Up(int n);
  void Down(int n);

  /// The vertical speed that holds a ball `remaining` metres below (positive) or above its target.
  static float HoldSpeed(float remaining);

 private:
  void MoveTarget(float metres_per_second);
  void Subscribe();
  bool subscribed_ = false;
  bool inert_ = false;  // no root body when it started: never reacts to buttons
};

}  // namespace game
