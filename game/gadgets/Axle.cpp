/*
 * Joins its object to another body with a hinge and turns button events into motor drive. The
 * handlers only record a direction in `drive_`; the physics step copies it, with the speed and
 * torque, to the hinge. Subscriptions made at the start are undone on deactivation.
 */
#include "game/gadgets/Axle.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ButtonEvent.h"
#include "game/core/ScriptHelper.h"
#include "game/gadgets/AxleSettings.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Axle)

namespace {
/// Passes over the axle's constraint many times a step: a car's wheels under a heavy plank keep
/// to their axes instead of wobbling.
constexpr int kAxleSolverIterations = 30;
}  // namespace

void Axle::Reflect(Reflector<Axle>& r) {
  ReflectSettings<AxleSettings>(r);
  r.Field("other", &Axle::other)
      .Field("to_world", &Axle::to_world)
      .Field("pivot", &Axle::pivot)
      .Field("axis", &Axle::axis)
      .Field("hinge", &Axle::hinge)
      .Method("Forward", &Axle::Forward)
      .Method("Back", &Axle::Back)
      .Method("Release", &Axle::Release);
}

Component* Axle::TieJoint() const { return hinge.Get(); }

void Axle::OnStart() {
  // A hinge that is already set is kept as it is, so no second one is added.
  if (!hinge) {
    hinge = scene_object()->Add<HingeJoint>();
    hinge->anchor = pivot;
    hinge->axis = axis;
    hinge->solverIterations = kAxleSolverIterations;
    hinge->connectedBody = OtherBody();
  }
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
  hub->PressButton.Add(this, &Axle::Forward);
  hub->PressButton.Add(this, &Axle::Back);
  hub->UpButton.Add(this, &Axle::Release);
  subscribed_ = true;
}

void Axle::OnDeactivate() {
  // Once unsubscribed, the axle no longer hears the release, so the direction is cleared here.
  drive_ = 0;
  if (!subscribed_) return;
  subscribed_ = false;
  ButtonEvent* hub = ScriptHelper::Hub();
  if (!hub) return;
  hub->PressButton.Remove(this, &Axle::Forward);
  hub->PressButton.Remove(this, &Axle::Back);
  hub->UpButton.Remove(this, &Axle::Release);
}

void Axle::OnPhysicsStep() {
  // Checked before the hinge is touched: with the other end lost there is nothing left to drive.
  if (OtherEndLost()) {
    Cut();
    return;
  }
  HingeJoint* h = hinge.Get();
  if (!h) return;
  Rigidbody* body = OtherBody();
  if (h->connectedBody.Get() != body) h->connectedBody = body;  // the other end was welded or unwelded
  h->useMotor = drive_ != 0;
  // The sign gives the direction: with a speed of 90, driving back asks for -90.
  h->motorSpeed = static_cast<float>(drive_) * speed;
  h->maxMotorTorque = torque;
}

void Axle::Forward(int n) {
  if (n == forward_button) drive_ = 1;
}

void Axle::Back(int n) {
  // When both directions share a number, forward wins.
  if (n == back_button && n != forward_button) drive_ = -1;
}

void Axle::Release(int n) {
  // Only the number of the current direction stops the motor. If back took over while forward was
  // held, letting go of forward leaves it at -1.
  if ((n == forward_button && drive_ > 0) || (n == back_button && drive_ < 0)) drive_ = 0;
}

}  // namespace game
