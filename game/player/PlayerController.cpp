/*
 * Moves a character controller once a frame from a repeating routine. Each Step turns the view,
 * picks a direction and a speed according to ground, flight or fall, and ends in a single Move.
 * The vertical speed, the stamina and the look angles carry over from one step to the next.
 */
#include "game/player/PlayerController.h"

#include "engine/core/MathF.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(PlayerController)

void PlayerController::Reflect(Reflector<PlayerController>& r) {
  r.Field("controller", &PlayerController::controller)
      .Field("cam", &PlayerController::cam)
      .Field("speedPlayer", &PlayerController::speedPlayer)
      .Field("speedCam", &PlayerController::speedCam)
      .Field("gravity", &PlayerController::gravity)
      .Field("jumpSpeed", &PlayerController::jumpSpeed)
      .Field("speedSprint", &PlayerController::speedSprint)
      .Field("timeSprint", &PlayerController::timeSprint)
      .Field("recoverySprint", &PlayerController::recoverySprint)
      .Field("flight", &PlayerController::flight)
      .Field("jump", &PlayerController::jump)
      .Field("currentSpeed", &PlayerController::currentSpeed)
      .Field("currentTimeSprint", &PlayerController::currentTimeSprint)
      .Field("rotation", &PlayerController::rotation)
      .Field("velectoly", &PlayerController::velectoly);
}

void PlayerController::OnStart() {
  currentTimeSprint = timeSprint;
  // Holds OnActivate back until OnStart has run; if both started the sequence, Step would run
  // twice a frame.
  started_ = true;
  StartRoutine(EveryFrame());
  Input::SetCursorLocked(true);
  Input::SetCursorVisible(false);
}

void PlayerController::OnActivate() {
  // Deactivating the object ends its timed sequences; the walker keeps walking when it comes back.
  if (started_) StartRoutine(EveryFrame());
}

Routine PlayerController::EveryFrame() {
  for (;;) {
    Step(Time::frame());
    co_await WaitFrame();
  }
}

void PlayerController::Step(float dt) {
  if (Input::KeyPressed(KeyCode::KeyV)) {
    flight = !flight;
    // Move adds this velocity in flight too, where nothing else changes it off the ground, so a
    // leftover fall would go on for as long as the flight.
    velectoly = glm::vec3(0.f);
  }

  rotation.x = Clamp(rotation.x - Input::Axis("Mouse Y"), -90.f, 90.f);
  rotation.y += Input::Axis("Mouse X");
  const float turn = dt * speedCam;
  // The body takes the yaw and the camera the pitch. With speedCam 10 and a 0.02 s frame, each
  // covers a fifth of what remains.
  transform()->SetRotation(Lerp(transform()->rotation(), Euler(0, rotation.y, 0), turn));
  Transform* view = cam ? cam->transform() : nullptr;
  if (view) view->SetLocalRotation(Lerp(view->local_rotation(), Euler(rotation.x, 0, 0), turn));

  const glm::vec3 axes(Input::Axis("Horizontal"), 0, Input::Axis("Vertical"));
  // The view's pitch counts in flight, so moving forward while looking up climbs.
  const Transform* frame = flight && view ? view : transform();
  const glm::vec3 d = frame->DirectionToWorld(axes);

  CharacterController* mover = controller.Get();
  if (mover && mover->isGrounded()) {
    currentSpeed = speedPlayer;
    if (Input::KeyHeld(KeyCode::ShiftLeft)) {
      if (currentTimeSprint > 0) {
        currentSpeed = speedSprint;
        currentTimeSprint -= dt;
      }
    } else {
      // Stamina returns only on the ground with Shift released: at 0.2, one second of sprint takes
      // five to regain. The clamp also lifts a last sprinting frame's slight overdraw back to
      // zero.
      currentTimeSprint = Clamp(currentTimeSprint + dt * recoverySprint, 0.f, timeSprint);
    }
    if (jump) {
      velectoly.y = 0;
      jump = false;
    }
    if (!flight && Input::KeyPressed(KeyCode::Space)) {
      jump = true;
      velectoly.y = jumpSpeed;
    }
  } else if (flight) {
    currentSpeed = 2 * speedPlayer;
  } else {
    currentSpeed = 0.5f * speedPlayer;
    // Acceleration times dt gives speed here; the dt in Move then turns speed into distance.
    velectoly.y += Physics::gravity().y * dt * gravity;
  }

  if (mover) mover->Move((d * currentSpeed + velectoly) * dt);
}

}  // namespace game
