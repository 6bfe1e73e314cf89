/*
 * Moves the player in and out of one seat and switches the view and sound that go with it. The
 * trigger volume only offers the seat through the seat manager's button; seating starts when the
 * manager calls Sit. Sit and StandUp mirror each other, and deactivating an occupied seat runs
 * much the same release by itself, then tells the manager.
 */
#include "game/vehicles/Sitdown.h"

#include "engine/physics/Collider.h"
#include "game/core/ScriptHelper.h"
#include "game/vehicles/CarCamera.h"
#include "game/vehicles/SitdownHelper.h"

namespace game {

using namespace engine;

ENGINE_REGISTER_COMPONENT(Sitdown)

void Sitdown::Reflect(Reflector<Sitdown>& r) {
  r.Field("type", &Sitdown::type)
      .Field("camera", &Sitdown::camera)
      .Field("car_controller", &Sitdown::car_controller)
      .Field("car_audio", &Sitdown::car_audio)
      .Field("sit", &Sitdown::sit)
      .Field("player", &Sitdown::player)
      .Field("sitdown_helper", &Sitdown::sitdown_helper)
      .Method("Sit", &Sitdown::Sit)
      .Method("StandUp", &Sitdown::StandUp);
}

SitdownHelper* Sitdown::Manager() {
  if (!sitdown_helper) sitdown_helper = ScriptHelper::Seats();
  return sitdown_helper.Get();
}

SceneObject* Sitdown::Player() {
  if (!player) {
    // Looked up on demand, so Sit also works on a seat whose OnStart has not run; the result is
    // kept in the field.
    SitdownHelper* helper = Manager();
    if (helper && helper->player) player = helper->player->scene_object();
  }
  return player.Get();
}

void Sitdown::OnStart() {
  Player();
}

void Sitdown::OnTriggerEntered(Collider& other) {
  if (!enabled() || !other.scene_object()->HasTag("Player")) return;
  if (SitdownHelper* helper = Manager()) {
    helper->ActiveButton(true);
    // Remembered so that OnTriggerLeft can tell whether the button still belongs to this seat.
    helper->last_vehicle = scene_object();
  }
}

void Sitdown::OnTriggerLeft(Collider& other) {
  // A collider switched off (the player's body as they sit) has not walked out of the volume.
  if (!enabled() || !other.scene_object()->HasTag("Player") || !other.scene_object()->active_in_hierarchy())
    return;
  SitdownHelper* helper = Manager();
  // With overlapping volumes, entering B and then leaving A keeps the button, because last_vehicle
  // is B by then.
  if (helper && helper->last_vehicle.Get() == scene_object()) helper->ActiveButton(false);
}

void Sitdown::Sit() {
  sit = true;
  if (SceneObject* body = Player()) body->SetActive(false);
  if (type == Type::Car) {
    SitdownHelper* helper = Manager();
    if (CarCamera* rig = helper ? helper->car_camera.Get() : nullptr) {
      rig->scene_object()->SetActive(true);
      rig->SetTarget(transform());
    }
    if (car_audio) car_audio->StartSound();
  } else if (camera) {
    camera->SetActive(true);
  }
}

void Sitdown::LetPlayerOut() {
  SceneObject* body = Player();
  if (!body) return;
  body->SetActive(true);
  Transform& seat = *transform();
  // The side step follows the seat's own right, but the lift is along world up. A seat at the
  // origin, not turned, puts the player at (1.5, 2, 0).
  body->transform()->SetPosition(seat.position() + seat.right() * 1.5f + glm::vec3(0, 2, 0));
}

void Sitdown::StopViews() {
  if (type == Type::Car) {
    SitdownHelper* helper = Manager();
    if (CarCamera* rig = helper ? helper->car_camera.Get() : nullptr) {
      rig->scene_object()->SetActive(false);
      rig->SetTarget(nullptr);
    }
  } else if (camera) {
    camera->SetActive(false);
  }
}

void Sitdown::StandUp() {
  sit = false;
  LetPlayerOut();
  StopViews();
  if (type == Type::Car) {
    // CarInput stops calling Move once sit is false, so the zeros have to be sent from here.
    if (car_controller) car_controller->Move(0, 0, 0, 0);
    if (car_audio) car_audio->StopSound();
  }
}

void Sitdown::OnDeactivate() {
  SitdownHelper* helper = Manager();
  // The whole scene going away is no seat lost: nothing is given back to a player or an interface
  // that go with it.
  if (!helper || helper->scene_object()->marked_for_destroy()) return;
  // Comes before the sit check, since an empty seat may be the one whose button is showing.
  if (helper->last_vehicle.Get() == scene_object()) helper->ActiveButton(false);
  if (!sit) return;
  sit = false;
  LetPlayerOut();
  StopViews();
  if (type == Type::Car && car_audio) car_audio->StopSound();
  helper->OccupiedSeatLost();
}

}  // namespace game
