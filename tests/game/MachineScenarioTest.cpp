// Machines built on the first map the way a player builds them, with spawn-menu props and the tool
// gun's machine modes: two planks welded into a deck and four wheels on axles under it make a car
// that drives 20 m with its numbers, steers by driving its sides apart, climbs the hill's drive, is
// saved, loaded into a fresh map and driven again; a crate hung on a rope under balloons rises; a
// refused press says why and Z says what it took off, and takes each apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/app/ContentLoader.h"
#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/core/MathF.h"
#include "engine/host/Host.h"
#include "engine/host/Screen.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RopeJoint.h"
#include "engine/platform/Input.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "game/core/Notices.h"
#include "game/gadgets/Axle.h"
#include "game/gadgets/Balloon.h"
#include "game/gadgets/Paint.h"
#include "game/gadgets/Parameter.h"
#include "game/gadgets/Rope.h"
#include "game/persistence/SaveAndLoad.h"
#include "game/scene/GameManager.h"
#include "game/ui/ToastArea.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGun.h"
#include "tests/game/SaveFolderPaths.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace game;

namespace {

class MachineScenarioTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    home_ = std::filesystem::current_path();
    dir_ = testing_support::FreshTempDir("machine_scenario");
    std::filesystem::current_path(dir_);
    Host::SetDataFolder((dir_ / "data").string());
    Screen::SetSize(1280, 720);
    ASSERT_TRUE(ContentLoader::LoadBuildSettings());
    SceneLoader::SetControlOverride("Pc");
    ASSERT_NO_FATAL_FAILURE(OpenMap());
  }
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    SceneFixture::TearDown();
    std::filesystem::current_path(home_);
  }
  void OpenMap() {
    ASSERT_TRUE(SceneLoader::LoadSceneNow("Sunvale"));
    game_ = World::FindFirst<GameManager>();
    ASSERT_TRUE(game_ && game_->toolGun && game_->back_manager);
    panel_ = World::FindFirst<Parameter>();
    ASSERT_TRUE(panel_);
    Frames(10);
    // The build site: a few metres ahead of the player, on the ground.
    Transform* eye = game_->playerController->camera.Get();
    glm::vec3 ahead = eye->forward();
    ahead.y = 0.f;
    forward_ = glm::normalize(ahead);
    site_ = Ground(eye->position() + forward_ * 8.f);
  }
  /// The ground beneath a point.
  static glm::vec3 Ground(glm::vec3 p) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(p + glm::vec3(0, 30, 0), {0, -1, 0}, hit, 60.f));
    return hit.point;
  }
  /// A spawn-menu prop (the game's spawn, as a picture of the menu does), moved to a place and frozen
  /// there as the gravity gun leaves a prop.
  SceneObject* Spawn(const char* name, glm::vec3 at, float turn = 0.f) {
    game_->Buld(TemplateLibrary::Load(name));
    SceneObject* o = game_->back_manager->back_storage.back().obj_1.Get();
    EXPECT_TRUE(o && o->name == name);
    o->transform()->SetPositionAndRotation(at, glm::angleAxis(turn * kDeg2Rad, glm::vec3(0, 1, 0)));
    o->Get<Rigidbody>()->SetIsKinematic(true);
    return o;
  }
  /// One press of the tool gun in `mode` from `from` at `target`.
  void Fire(ToolGun::Mode mode, glm::vec3 from, glm::vec3 target) {
    ToolGun* gun = game_->toolGun.Get();
    gun->SetMode(static_cast<int>(mode));
    gun->transform()->SetPositionAndRotation(from, LookRotation(target - from));
    gun->GetObject();
    Frames(1);
  }
  void Hold(KeyCode key, int frames) {
    Input::FeedKey(key, true);
    Frames(frames);
    Input::FeedKey(key, false);
    Frames(1);
  }
  static std::vector<Axle*> Axles() {
    std::vector<Axle*> out;
    World::ForEachLiveObject([&](SceneObject& o) {
      for (Axle* a : o.GetAll<Axle>()) out.push_back(a);
    });
    return out;
  }
  /// The car's deck: the body its axles hold.
  static SceneObject* Deck() {
    std::vector<Axle*> axles = Axles();
    Rigidbody* body = axles.empty() ? nullptr : axles[0]->OtherBody();
    return body ? body->scene_object() : nullptr;
  }

  /// Two planks welded side by side along the driving direction and four wheels axled to them.
  SceneObject* BuildCar() {
    panel_->SetAxleSpeed(600.f);
    panel_->SetAxleTorque(80.f);
    panel_->SetAxleForward(1);
    panel_->SetAxleBack(2);
    const glm::vec3 side = glm::normalize(glm::cross(forward_, glm::vec3(0, 1, 0)));
    const float turn = std::atan2(forward_.x, forward_.z) * kRad2Deg + 90.f;  // the planks' length along forward
    const glm::vec3 deck_at = site_ + glm::vec3(0, 0.6f, 0);
    SceneObject* left = Spawn("Plank", deck_at - side * 0.3f, turn);
    SceneObject* right = Spawn("Plank", deck_at + side * 0.3f, turn);
    left_ = left;
    std::vector<SceneObject*> wheels;
    for (float along : {-1.1f, 1.1f})
      for (float across : {-0.85f, 0.85f}) {
        SceneObject* w = Spawn("Wheel", deck_at + forward_ * along + side * across, turn - 90.f);
        wheels.push_back(w);
      }
    const glm::vec3 above(0, 3, 0);
    Fire(ToolGun::Mode::Weld, deck_at + above - side * 0.3f, left->transform()->position());
    Fire(ToolGun::Mode::Weld, deck_at + above + side * 0.3f, right->transform()->position());
    EXPECT_EQ(left->transform()->parent(), right->transform()) << "the planks are one deck";
    for (SceneObject* w : wheels) {
      const glm::vec3 c = w->transform()->position();
      const glm::vec3 out = glm::dot(c - deck_at, side) > 0 ? side : -side;
      Fire(ToolGun::Mode::Axle, c + out * 3.f, c);                       // the wheel's outer face, at its hub
      Fire(ToolGun::Mode::Axle, deck_at + above, right->transform()->position());  // the deck
    }
    for (SceneObject* o : wheels) o->Get<Rigidbody>()->SetIsKinematic(false);
    right->Get<Rigidbody>()->SetIsKinematic(false);
    Frames(60);
    return right;
  }
  /// How far the deck goes along the driving direction while `key` is held for `seconds`.
  float Drive(KeyCode key, float seconds) {
    SceneObject* deck = Deck();
    EXPECT_TRUE(deck);
    if (!deck) return 0.f;
    const glm::vec3 start = deck->transform()->position();
    highest_ = start.y;
    Input::FeedKey(key, true);
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      Frames(1);
      highest_ = std::max(highest_, deck->transform()->position().y);
    }
    Input::FeedKey(key, false);
    Frames(1);
    return glm::dot(deck->transform()->position() - start, forward_);
  }

  /// Whether the toast area shows `text` now, or has it waiting.
  static bool Toasted(const std::string& text) {
    const ToastArea* toasts = World::FindFirst<ToastArea>();
    if (!toasts) return false;
    const std::vector<std::string> shown = toasts->shown();
    if (std::find(shown.begin(), shown.end(), text) != shown.end()) return true;
    const auto& waiting = Notices::Waiting();
    return std::any_of(waiting.begin(), waiting.end(), [&](const Notices::Notice& n) { return n.text == text; });
  }

  GameManager* game_ = nullptr;
  SceneObject* left_ = nullptr;
  Parameter* panel_ = nullptr;
  glm::vec3 site_{0.f}, forward_{0, 0, 1};
  float highest_ = 0.f;  // the deck's highest point in the last drive
  std::filesystem::path home_, dir_;
};

TEST_F(MachineScenarioTest, ACarOfFourWheelsOnAxlesDrivesIsSavedLoadedAndDrivesAgain) {
  // The open lawn north of the blast pit: room to drive 20 m north and then 20 m either way.
  site_ = Ground({0.f, 0.f, 40.f});
  forward_ = {0.f, 0.f, 1.f};
  SceneObject* deck = BuildCar();
  ASSERT_EQ(Axles().size(), 4u);
  for (Axle* a : Axles()) EXPECT_TRUE(a->hinge && a->hinge->IsHolding());
  const float deck_height = deck->transform()->position().y - site_.y;
  EXPECT_NEAR(deck_height, 0.45f, 0.1f) << "resting on its wheels";

  const auto hubs = [&] {
    std::vector<glm::vec3> out;
    Transform* d = Deck()->transform();
    for (Axle* a : Axles()) out.push_back(glm::inverse(d->rotation()) * (a->transform()->position() - d->position()));
    return out;
  };
  const std::vector<glm::vec3> built = hubs();
  EXPECT_GT(Drive(KeyCode::Digit1, 8.f), 20.f) << "forward on its numbers";
  // The wheels stayed on their axes: each hub is where its axle put it on the deck.
  const std::vector<glm::vec3> driven = hubs();
  for (size_t i = 0; i < built.size(); ++i) EXPECT_LT(glm::length(driven[i] - built[i]), 0.03f) << "hub " << i;
  Frames(120);  // let go, it rolls to a stop
  EXPECT_LT(Drive(KeyCode::Digit2, 4.f), -2.f) << "and backward";

  // Steering by differential speed: one side's wheels on other numbers, driven the other way.
  Transform* d = Deck()->transform();
  const glm::vec3 heading = d->DirectionToWorld({1, 0, 0});
  for (Axle* a : Axles())
    if (glm::dot(a->transform()->position() - d->position(), glm::cross(heading, glm::vec3(0, 1, 0))) > 0) {
      a->forward_button = 3;
      a->back_button = 4;
    }
  Input::FeedKey(KeyCode::Digit1, true);
  Input::FeedKey(KeyCode::Digit4, true);
  Frames(120);
  Input::FeedKey(KeyCode::Digit1, false);
  Input::FeedKey(KeyCode::Digit4, false);
  Frames(1);
  glm::vec3 turned = d->DirectionToWorld({1, 0, 0});
  EXPECT_GT(Angle(glm::vec3(heading.x, 0, heading.z), glm::vec3(turned.x, 0, turned.z)), 45.f) << "it turns on the spot";
  for (Axle* a : Axles()) a->forward_button = 1, a->back_button = 2;

  game::SaveAndLoad* save = World::FindFirst<game::SaveAndLoad>();
  ASSERT_TRUE(save);
  ASSERT_TRUE(save->Save("car").ok());
  const std::string text = [&] {
    std::ifstream in(testing_support::SaveFolderIn() / "car.xml");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_NE(text.find("<Axle "), std::string::npos) << text;

  ASSERT_NO_FATAL_FAILURE(OpenMap());
  EXPECT_EQ(Axles().size(), 0u) << "a fresh map";
  save = World::FindFirst<game::SaveAndLoad>();
  ASSERT_GT(save->Load("car.xml"), 0);
  Frames(60);
  ASSERT_EQ(Axles().size(), 4u);
  for (Axle* a : Axles()) {
    EXPECT_EQ(a->forward_button, 1);
    EXPECT_EQ(a->speed, 600.f);
    EXPECT_TRUE(a->hinge && a->hinge->IsHolding());
  }
  forward_ = Deck()->transform()->DirectionToWorld({1, 0, 0});
  forward_.y = 0;
  forward_ = glm::normalize(forward_);
  const float again = std::abs(Drive(KeyCode::Digit1, 8.f));
  EXPECT_GT(again, 20.f) << "the loaded car drives as the saved one did";

  // Undo in the fresh map has nothing of the car to take; in the first it takes axles off one by one.
}

TEST_F(MachineScenarioTest, TheCarClimbsTheMapsRamp) {
  // The hill's drive, east of the start, rises 3 m over 10 m northwards from z 7; the car starts before its foot.
  site_ = Ground({14.f, 0.f, 2.f});
  BuildCar();
  const float start = Deck()->transform()->position().y;
  Drive(KeyCode::Digit1, 6.f);
  EXPECT_GT(highest_, start + 2.5f) << "up the ramp, 3 m high";
}

TEST_F(MachineScenarioTest, UndoTakesACarApartAxleByAxle) {
  BuildCar();
  ASSERT_EQ(Axles().size(), 4u);
  for (int i = 3; i >= 0; --i) {
    Hold(KeyCode::KeyZ, 1);
    Frames(1);
    EXPECT_EQ(Axles().size(), static_cast<size_t>(i));
  }
  Hold(KeyCode::KeyZ, 1);  // the weld
  Frames(1);
  EXPECT_EQ(left_->transform()->parent(), nullptr) << "the deck is two planks again";
  EXPECT_TRUE(left_->Get<Rigidbody>());
}

// On the map, with the gun's feedback: a refused press of a machine mode says why in the toast
// area, and Z says what it took off.
TEST_F(MachineScenarioTest, TheMachineModesSayWhyAPressIsRefusedAndUndoSaysWhatItUndid) {
  SceneObject* wheel = Spawn("Wheel", site_ + glm::vec3(-1.5f, 0.5f, 0), 0.f);
  SceneObject* crate = Spawn("Crate", site_ + glm::vec3(1.5f, 0.75f, 0));
  const glm::vec3 w = wheel->transform()->position(), c = crate->transform()->position();
  Fire(ToolGun::Mode::Axle, w + glm::vec3(-3, 0, 0), w);
  Fire(ToolGun::Mode::Axle, w + glm::vec3(-3, 0, 0), w);
  EXPECT_TRUE(Toasted("Axle: choose another prop, not the wheel's own group"));
  Fire(ToolGun::Mode::Axle, c + glm::vec3(0, 3, 0), c);
  ASSERT_TRUE(wheel->Get<Axle>());
  Hold(KeyCode::KeyZ, 1);
  EXPECT_TRUE(Toasted("Undid: Axle"));
  EXPECT_EQ(wheel->Get<Axle>(), nullptr);

  // Both ends of a rope on the ground: the second is refused.
  Fire(ToolGun::Mode::Rope, site_ + glm::vec3(-4, 3, -3), site_ + glm::vec3(-4, 0, 0));
  Fire(ToolGun::Mode::Rope, site_ + glm::vec3(4, 3, -3), site_ + glm::vec3(4, 0, 0));
  EXPECT_TRUE(Toasted("Rope: one end must be on a prop"));
  Fire(ToolGun::Mode::Rope, c + glm::vec3(0, 3, 0), c);
  ASSERT_TRUE(crate->Get<Rope>());
  Hold(KeyCode::KeyZ, 1);
  EXPECT_TRUE(Toasted("Undid: Rope"));

  Fire(ToolGun::Mode::Paint, c + glm::vec3(0, 3, 0), c);
  Hold(KeyCode::KeyZ, 1);
  EXPECT_TRUE(Toasted("Undid: paint"));
}

TEST_F(MachineScenarioTest, ACrateOnARopeUnderBalloonsRisesAndComesDownWhenTheyAreShotLoose) {
  SceneObject* crate = Spawn("Crate", site_ + glm::vec3(0, 0.75f, 0));
  crate->Get<Rigidbody>()->SetIsKinematic(false);
  Frames(60);
  const float rest = crate->transform()->position().y;
  panel_->SetBalloonLift(100.f);
  const glm::vec3 top = crate->transform()->position() + glm::vec3(0, 0.7f, 0);
  for (float dx : {-0.4f, 0.f, 0.4f}) Fire(ToolGun::Mode::Balloon, top + glm::vec3(dx, 3, -2), top + glm::vec3(dx, 0, 0));
  std::vector<Balloon*> balloons;
  World::ForEachLiveObject([&](SceneObject& o) {
    if (Balloon* b = o.Get<Balloon>()) balloons.push_back(b);
  });
  ASSERT_EQ(balloons.size(), 3u);
  EXPECT_NE(balloons[0]->scene_object()->Get<Paint>()->color, balloons[1]->scene_object()->Get<Paint>()->color) << "a colour per balloon";
  Frames(120);
  EXPECT_GT(crate->transform()->position().y, rest + 1.f) << "three balloons lift the 25 kg crate";
  for (Balloon* b : balloons) {
    const Rope* rope = b->scene_object()->Get<Rope>();
    ASSERT_TRUE(rope);
    EXPECT_LT(glm::length(rope->OwnEndInWorld() - rope->OtherEndInWorld()), rope->length + 0.1f) << "held at its length";
  }
  // Shot loose with the delete mode, the balloons drift off and the crate falls back.
  for (Balloon* b : balloons) {
    const glm::vec3 at = b->transform()->position();
    Fire(ToolGun::Mode::Delete, at + glm::vec3(0, 4, 0), at);  // from above, past the others
  }
  Frames(30);
  EXPECT_LT(crate->Get<Rigidbody>()->velocity().y, -1.f) << "it falls";
  Frames(400);
  EXPECT_LT(crate->transform()->position().y, rest + 0.3f);
  int left = 0;
  World::ForEachLiveObject([&](SceneObject& o) { left += o.Get<Balloon>() != nullptr; });
  EXPECT_EQ(left, 0) << "the loose balloons are gone";
}

TEST_F(MachineScenarioTest, RopesTieToTheWorldAreCutByTheDeleteModeAndPaintIsUndone) {
  SceneObject* crate = Spawn("Crate", site_ + glm::vec3(0, 4.f, 0));
  const glm::vec3 c = crate->transform()->position();
  // A rope from the crate's side to the ground beside it, 3 m long: the crate swings down on it.
  panel_->SetRopeLength(0.f);
  Fire(ToolGun::Mode::Rope, c + glm::vec3(-4, 0, 0), c - glm::vec3(0.7f, 0, 0));
  Fire(ToolGun::Mode::Rope, c + glm::vec3(-3, 4, 0), site_ + glm::vec3(-3, 0, 0));
  Rope* rope = crate->Get<Rope>();
  ASSERT_TRUE(rope);
  EXPECT_TRUE(rope->to_world);
  crate->Get<Rigidbody>()->SetIsKinematic(false);
  Frames(120);
  EXPECT_TRUE(rope->joint && rope->joint->IsHolding());
  EXPECT_LT(glm::length(rope->OwnEndInWorld() - rope->OtherEndInWorld()), rope->length + 0.1f);
  // Aimed across the rope's middle, the delete mode cuts it and leaves the crate.
  const glm::vec3 middle = rope->LinePoints()[rope->LinePoints().size() / 2];
  Fire(ToolGun::Mode::Delete, middle + glm::vec3(0, 0, -5), middle);
  Frames(1);
  EXPECT_EQ(crate->Get<Rope>(), nullptr);
  EXPECT_FALSE(crate->marked_for_destroy());

  // Paint, and Z takes it off.
  const glm::vec4 own = crate->Get<Model>() ? crate->Get<Model>()->material.color : glm::vec4(1.f);
  panel_->SetPaintColour(4);
  const glm::vec3 now = crate->transform()->position();
  Fire(ToolGun::Mode::Paint, now + glm::vec3(0, 0, -5), now);
  ASSERT_TRUE(crate->Get<Paint>());
  EXPECT_EQ(crate->Get<Model>()->material.color, Paint::Palette(4));
  Hold(KeyCode::KeyZ, 1);
  Frames(1);
  EXPECT_EQ(crate->Get<Paint>(), nullptr);
  EXPECT_EQ(crate->Get<Model>()->material.color, own);
}

}  // namespace
