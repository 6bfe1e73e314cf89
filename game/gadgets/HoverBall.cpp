/*
 * Steers a ball to a target height by setting its vertical velocity in each physics step. Button
 * handlers never move the ball; they shift `height`, which the next step follows. Both paths need
 * the root's body, and when it is missing they look it up again instead of acting.
 */
#include "game/gadgets/HoverBall.h"

#include "engine/core/MathF.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ScriptHelper.h"
#include "game/gadgets/HoverSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(HoverBall)

void HoverBall::Reflect(Reflector<HoverBall>& r) {
  ReflectSettings<HoverSettings>(r);
  r.Field("parent_rig", &HoverBall::parent_rig)
      .Field("joint", &HoverBall::joint)
      .Field("my_rig", &HoverBall::my_rig)
      .Method("ResetRigdbodyParent", &HoverBall::ResetRigdbodyParent)
      .Method("Up", &HoverBall::Up)
      .Method("Down", &HoverBall::Down);
}

void HoverBall::OnStart() {
  my_rig = scene_object()->Get<Rigidbody>();
  joint = scene_object()->Get<FixedJoint>();
  // Needs `joint` from the line above, since it also connects the joint to the body found.
  ResetRigdbodyParent();
  inert_ = !parent_rig;  // no body at the top: the ball never reacts to buttons
  if (inert_) return;
  // A height that is already set is kept; otherwise the ball holds the level where it starts.
  if (height == 0) height = transform()->position().y;
  Subscribe();
}

void HoverBall::OnActivate() {
  if (started()) Subscribe();  // switched on again
}

void HoverBall::Subscribe() {
  ButtonEvent* hub = ScriptHelper::Hub();
  // An inert ball stays unsubscribed even when it is switched on again.
  if (subscribed_ || inert_ || !hub) return;
  hub->PressButton.Add(this, &HoverBall::Up);
  hub->PressButton.Add(this, &HoverBall::Down);
  subscribed_ = true;
}

void HoverBall::OnDeactivate() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (ButtonEvent* hub = ScriptHelper::Hub()) {
    hub->PressButton.Remove(this, &HoverBall::Up);
    hub->PressButton.Remove(this, &HoverBall::Down);
  }
}

void HoverBall::ResetRigdbodyParent() {
  parent_rig = transform()->root()->scene_object()->Get<Rigidbody>();
  if (joint) joint->connectedBody = parent_rig;
}

// At 0.5 m below the target this gives 10 m/s; from 1.5 m on, the limit of 30 applies.
float HoverBall::HoldSpeed(float remaining) { return Clamp(remaining * kGain, -kMaxSpeed, kMaxSpeed); }

void HoverBall::OnPhysicsStep() {
  if (!parent_rig) {
    ResetRigdbodyParent();
    return;
  }
  Rigidbody* body = my_rig.Get();
  if (!body) return;
  glm::vec3 v = body->velocity();
  // Only the vertical part is replaced, so sideways motion is kept.
  v.y = HoldSpeed(height - body->position().y);  // the body's own pose: the transform is drawn smoothed
  body->SetVelocity(v);
}

void HoverBall::MoveTarget(float metres_per_second) {
  if (!parent_rig) {
    ResetRigdbodyParent();
    return;
  }
  // Scaled by frame time: a speed of 2 over a 0.02 s frame moves the target 0.04 m. If up and down
  // share a number, the two shifts cancel out.
  height += metres_per_second * Time::frame();
}

void HoverBall::Up(int n) {
  if (n == up_button) MoveTarget(speed);
}

void HoverBall::Down(int n) {
  if (n == down_button) MoveTarget(-speed);
}

}  // namespace game
