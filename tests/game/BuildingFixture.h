#pragma once
// The map's managers with the undo history, the parameter panel and a player whose camera holds
// the tool gun, for spawn placement, welding, gadget placement and undo. World gravity is off
// unless a test turns it on; the player stands at the origin and looks along +z.
#include "engine/app/TemplateLibrary.h"
#include "engine/core/MathF.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/gadgets/HoverBall.h"
#include "game/gadgets/Parameter.h"
#include "game/gadgets/Thruster.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGun.h"
#include "tests/game/GadgetFixture.h"

namespace testing_support {

class BuildingFixture : public GadgetFixture {
 protected:
  static constexpr float kEyeHeight = 0.7f;

  void BuildTools(game::PlatformManager::Control control = game::PlatformManager::Control::Mobile) {
    using namespace game;
    BuildManagers(control);
    engine::LifecycleBatch batch;
    history = managers->Add<BackManager>();
    panel = managers->Add<Parameter>();
    panel->thrusterSettings = {.push_button = 1, .pull_button = 2, .force = 60, .force_text = {}};
    panel->hoverSerttings = {.up_button = 3, .down_button = 4, .speed = 2, .speed_text = {}};
    panel->dynamiteSettings = {.button = 5, .time = 2, .time_text = {}};
    registry->parameter = panel;

    engine::SceneObject* body = Make("Player");
    body->layer = engine::Layers::NameToLayer("Player");
    body->Add<engine::CapsuleCollider>();  // the eye sits inside the capsule, as in the map
    player = body->Add<PlayerControllerRigidbody>();
    engine::SceneObject* eye = Make("Camera", body);
    eye->transform()->SetLocalPosition({0, kEyeHeight, 0});
    player->camera = eye->transform();
    game_manager->playerController = player;
    game_manager->back_manager = history;

    gun = Make("ToolGun", eye)->Add<ToolGun>();
    gun->distance = 50;
    gun->back_manager = history;
    game_manager->toolGun = gun;
  }
  engine::Transform* eye() const { return player->camera.Get(); }
  /// Turns the view (and the gun in it) towards a world point.
  void LookAt(glm::vec3 target) {
    eye()->SetRotation(engine::LookRotation(target - eye()->position()));
  }
  /// One tool action in `mode` at a world point.
  void FireAt(game::ToolGun::Mode mode, glm::vec3 target) {
    gun->SetMode(static_cast<int>(mode));
    LookAt(target);
    gun->GetObject();
  }
  size_t Records() const { return history->back_storage.size(); }
  /// A unit box straight ahead at eye height, `x` metres to the side, 6 m away.
  engine::SceneObject* Ahead(const char* name, float x, float mass = 10, const char* tag = "WeldObject") {
    return Prop(name, {x, kEyeHeight, 6}, mass, tag);
  }
  /// The middle of the near face of a unit box.
  static glm::vec3 Face(const engine::SceneObject* o) {
    return o->transform()->position() - glm::vec3(0, 0, 0.5f);
  }
  /// A thruster on the middle of `o`'s near face and a hover ball above it, placed with the tool
  /// gun and set up (a frame run); false when either is missing.
  bool FitGadgets(engine::SceneObject* o, game::Thruster*& thruster, game::HoverBall*& ball) {
    FireAt(game::ToolGun::Mode::Thruster, Face(o));
    FireAt(game::ToolGun::Mode::HoverBall, o->transform()->position() + glm::vec3(0, 0.5f, 0));
    Frames(1);
    thruster = o->GetInChildren<game::Thruster>();
    ball = o->GetInChildren<game::HoverBall>();
    return thruster && ball;
  }

  game::BackManager* history = nullptr;
  game::Parameter* panel = nullptr;
  game::PlayerControllerRigidbody* player = nullptr;
  game::ToolGun* gun = nullptr;
};

}  // namespace testing_support
