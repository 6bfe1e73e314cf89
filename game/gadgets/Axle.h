#pragma once
// An axle: the prop it sits on (a wheel) turns about `axis` through `pivot` on a hinge to the other
// end's body. Its motor drives it forward while its forward number is held and backward while its
// back number is held, towards `speed` with at most `torque`; with neither held it spins free.
#include "game/gadgets/Tie.h"

namespace engine {
class HingeJoint;
}

namespace game {

class Axle : public Tie {
  ENGINE_COMPONENT(Axle)
 public:
  static void Reflect(engine::Reflector<Axle>& r);

  /// Number (0..9) that drives it forward; any other number never does.
  int forward_button = 0;
  /// Number (0..9) that drives it backward.
  int back_button = 0;
  /// The motor's target speed, degrees a second.
  float speed = 0;
  /// The motor's greatest torque, newton metres.
  float torque = 0;
  /// The pivot and the axis in the owner's local space.
  glm::vec3 pivot{0.f};
  glm::vec3 axis{1.f, 0.f, 0.f};
  /// The hinge on the owner's object, made as the axle starts.
  engine::Ref<engine::HingeJoint> hinge;

  void OnStart() override;
  void OnPhysicsStep() override;
  void OnDeactivate() override;

  /// Held-event handlers: drive while `n` is the forward or back number.
  void Forward(int n);
  void Back(int n);
  /// Released-event handler: spin free once neither number is held.
  void Release(int n);
  /// -1, 0 or 1: the way the motor drives now.
  int drive() const { return drive_; }

 protected:
  engine::Component* TieJoint() const override;

 private:
  int drive_ = 0;
  bool subscribed_ = false;
};

}  // namespace game
