#pragma once
// A map in miniature for seats: the managers with the seat manager, a ground, the player's body
// (tagged "Player", a kinematic capsule a test moves by hand), the sit button, the chase camera
// rig (inactive, as the map starts it), the on-foot and driving interface groups, and seats made
// from the game's templates or bare (a trigger volume and a `Sitdown`).
#include "engine/app/ContentLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/MathF.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/vehicle/CarAudio.h"
#include "engine/vehicle/CarController.h"
#include "game/player/CarControl.h"
#include "game/vehicles/CarCamera.h"
#include "game/vehicles/Sitdown.h"
#include "game/vehicles/SitdownHelper.h"
#include "tests/game/GameFixture.h"

namespace testing_support {

class SeatFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::ContentLoader::LoadBuildSettings();  // the layer "Object" of the templates
  }
  void TearDown() override {
    GameFixture::TearDown();
    engine::Layers::ResetNames();
  }

  void BuildSeats(game::PlatformManager::Control control = game::PlatformManager::Control::Pc) {
    using namespace engine;
    BuildManagers(control);
    LifecycleBatch batch;
    helper = managers->Add<game::SitdownHelper>();
    registry->sitdown_helper = helper;

    SceneObject* ground = Make("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->Add<BoxCollider>()->size = {400, 1, 400};

    body = Make("Player");
    body->tag = "Player";
    body->transform()->SetPosition({0, 1, 0});
    body->Add<CapsuleCollider>()->radius = 0.4f;
    auto* rb = body->Add<Rigidbody>();
    rb->SetIsKinematic(true);
    helper->player = body->transform();

    sit_button = Make("SitButton");
    sit_button->SetActive(false);
    helper->sit_button = sit_button;

    rig = Make("CarCamera")->Add<game::CarCamera>();
    rig->scene_object()->SetActive(false);
    helper->car_camera = rig;

    play_gui = Make("Play");
    car_gui = Make("Car");
    car_gui->SetActive(false);
    gui->play_gui = {play_gui};
    gui->car_gui = car_gui;
    pedals = car_gui->Add<game::CarControl>();
    input->car_control = pedals;
  }

  /// A bare seat at `position`, turned `yaw` degrees, whose trigger volume is a cube of `volume` m.
  game::Sitdown* Chair(const char* name, glm::vec3 position, float volume = 2.f, float yaw = 0.f) {
    engine::LifecycleBatch batch;
    engine::SceneObject* o = Make(name);
    o->transform()->SetPositionAndRotation(position, engine::Euler(0, yaw, 0));
    auto* trigger = o->Add<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = glm::vec3(volume);
    auto* seat = o->Add<game::Sitdown>();
    seat->type = game::Sitdown::Type::Сhair;
    return seat;
  }
  /// A copy of a template of the game at `position`, turned `yaw` degrees; its seat.
  game::Sitdown* FromTemplate(const char* name, glm::vec3 position, float yaw = 0.f) {
    engine::SceneObject* copy =
        engine::World::Clone(*engine::TemplateLibrary::Load(name), position, engine::Euler(0, yaw, 0));
    copy->name = name;
    return copy->Get<game::Sitdown>();
  }
  static engine::CarController* Controller(game::Sitdown* car) {
    return car->scene_object()->Get<engine::CarController>();
  }
  static engine::Rigidbody* Body(game::Sitdown* seat) {
    return seat->scene_object()->Get<engine::Rigidbody>();
  }
  /// Moves the player's body to `position` and runs a few frames so the trigger volumes see it.
  void WalkTo(glm::vec3 position, int frames = 3) {
    body->transform()->SetPosition(position);
    Frames(frames);
  }
  /// Presses and releases a key over two frames.
  void Tap(engine::KeyCode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  bool Seated() const { return helper->sit; }

  game::SitdownHelper* helper = nullptr;
  engine::SceneObject* body = nullptr;
  engine::SceneObject* sit_button = nullptr;
  game::CarCamera* rig = nullptr;
  engine::SceneObject* play_gui = nullptr;
  engine::SceneObject* car_gui = nullptr;
  game::CarControl* pedals = nullptr;
};

}  // namespace testing_support
