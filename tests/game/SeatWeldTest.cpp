// Seats in contraptions: parts welded onto a car ride with it and it still drives; a car welded onto
// another group is still a seat, and undoing the weld gives it its own body back to drive on.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "game/tools/BackManager.h"
#include "game/tools/ToolGun.h"
#include "tests/game/SeatFixture.h"

using namespace engine;
using namespace game;

namespace {

class SeatWeldTest : public testing_support::SeatFixture {
 protected:
  void SetUp() override {
    SeatFixture::SetUp();
    BuildSeats();
    LifecycleBatch batch;
    history = managers->Add<BackManager>();
    game_manager->back_manager = history;
    gun = Make("Gun")->Add<ToolGun>();
    gun->distance = 50;
    gun->back_manager = history;
    gun->SetMode(static_cast<int>(ToolGun::Mode::Weld));
  }
  SceneObject* Crate(glm::vec3 position) {
    SceneObject* o = Make("Crate");
    o->tag = "WeldObject";
    o->layer = Layers::NameToLayer("Object");
    o->transform()->SetPosition(position);
    o->Add<BoxCollider>();
    o->Add<Rigidbody>()->SetMass(20);
    return o;
  }
  /// One weld press of the tool gun from 3 m above `at`, looking down at it.
  void WeldPress(glm::vec3 at) {
    gun->transform()->SetPositionAndRotation(at + glm::vec3(0, 3, 0), LookRotation({0, -1, 0}, {0, 0, 1}));
    gun->GetObject();
  }
  /// Drives with W held for `frames` frames; how far the car's root went along +z.
  float DriveForward(Sitdown* car, int frames) {
    const float start = car->transform()->position().z;
    Key(KeyCode::KeyW, true);
    Frames(frames);
    Key(KeyCode::KeyW, false);
    return car->transform()->position().z - start;
  }
  BackManager* history = nullptr;
  ToolGun* gun = nullptr;
};

TEST_F(SeatWeldTest, PartsWeldedOntoACarRideWithItAndItStillDrives) {
  Sitdown* car = FromTemplate("Car", {0, 0, 12});
  SceneObject* crate = Crate({4, 0.5f, 12});
  Frames(60);
  WeldPress(crate->transform()->position());
  WeldPress(car->transform()->position() + glm::vec3(0, 1.3f, -0.4f));  // the roof
  Frames(1);
  ASSERT_EQ(crate->transform()->parent(), car->transform()) << "the crate is a part of the car's group";
  EXPECT_FLOAT_EQ(Body(car)->mass(), 1000.f) << "the group keeps the car's body";
  helper->SitDown();
  ASSERT_TRUE(car->sit);
  EXPECT_GT(DriveForward(car, 120), 4.f);
  EXPECT_EQ(crate->transform()->parent(), car->transform());
}

TEST_F(SeatWeldTest, ACarWeldedOntoAnotherGroupIsStillASeatAndUndoingTheWeldLetsItDriveAgain) {
  Sitdown* car = FromTemplate("Car", {0, 0, 12});
  SceneObject* crate = Crate({4, 0.5f, 12});
  Frames(60);
  WeldPress(car->transform()->position() + glm::vec3(0, 1.3f, -0.4f));
  WeldPress(crate->transform()->position());
  Frames(1);
  ASSERT_EQ(car->transform()->parent(), crate->transform());
  EXPECT_FALSE(Body(car)) << "the car's own body went with the weld";

  helper->SitDown();
  ASSERT_TRUE(car->sit) << "still the nearest seat";
  EXPECT_FALSE(body->active_self());
  DriveForward(car, 30);  // no body to drive: nothing breaks
  helper->SitDown();
  EXPECT_TRUE(body->active_self());

  history->Back();
  Frames(2);
  ASSERT_TRUE(Body(car));
  EXPECT_FLOAT_EQ(Body(car)->mass(), 1000.f);
  EXPECT_FALSE(car->transform()->parent());
  Frames(60);
  helper->SitDown();
  ASSERT_TRUE(car->sit);
  EXPECT_GT(DriveForward(car, 120), 4.f);
}

}  // namespace
