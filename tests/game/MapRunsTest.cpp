// The car runs the maps are built for, driven as a player drives them: a car set down at the foot
// of the run, the player beside it sits in (E), holds forward (W) for a while and lets go. On
// Sunvale the kicker launches the car onto flat road before the table-top (not into the table's
// face, where it rolled over), and it comes off the table-top upright; on Dockside it climbs onto
// the containers, flies off the kicker onto the landing ramp (not nose first onto the quay) and
// stops short of the tyre wall.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/SceneLoader.h"
#include "engine/app/TemplateLibrary.h"
#include "engine/host/Screen.h"
#include "engine/platform/Input.h"
#include "engine/scene/World.h"
#include "tests/game/MenuFixture.h"

using namespace engine;

namespace {

struct CarRun {
  const char* map;
  glm::vec3 car;       // where the car is set down, on the ground at the foot of the run
  float yaw;           // degrees; 0 faces north (+z)
  int frames;          // how long forward is held
  float along_min;     // how far along the run (metres, in the car's heading) it must get
  float along_max;     // and no further (a wall ends the run)
  float climb_min;     // the highest the car must have been over the ground on the way
};

void PrintTo(const CarRun& r, std::ostream* os) { *os << r.map; }

class MapRunsTest : public testing_support::MenuFixture, public ::testing::WithParamInterface<CarRun> {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    SceneLoader::SetControlOverride("Pc");
    Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    SceneLoader::SetControlOverride("");
    MenuFixture::TearDown();
  }
};

TEST_P(MapRunsTest, ACarDrivenDownTheRunTakesItsRampsAndStaysOnItsWheels) {
  const CarRun& run = GetParam();
  ASSERT_TRUE(SceneLoader::LoadSceneNow(run.map));
  Frames(1);
  const glm::quat facing = glm::angleAxis(glm::radians(run.yaw), glm::vec3(0, 1, 0));
  const glm::vec3 heading = facing * glm::vec3(0, 0, 1);
  const glm::vec3 side = facing * glm::vec3(1, 0, 0);
  SceneObject* car = World::Clone(*TemplateLibrary::Load("Car"), run.car, facing);
  ASSERT_TRUE(car);
  Transform* player = At("Player")->transform();
  player->SetPosition(run.car + side * 2.f + glm::vec3(0, 1, 0));
  Frames(30);  // the car settles on its wheels, the player stands

  Input::FeedKey(KeyCode::KeyE, true);
  Frames(1);
  Input::FeedKey(KeyCode::KeyE, false);
  Frames(10);
  ASSERT_FALSE(At("Player")->active_in_hierarchy()) << "the player sat in the car";

  Transform* body = car->transform();
  const glm::vec3 start = body->position();
  float highest = start.y, most_tipped = 1.f;  // the car's up axis, its lowest height
  Input::FeedKey(KeyCode::KeyW, true);
  for (int i = 0; i < run.frames + 240; ++i) {  // then it rolls out and comes to rest
    if (i == run.frames) Input::FeedKey(KeyCode::KeyW, false);
    Frames(1);
    highest = std::max(highest, body->position().y);
    most_tipped = std::min(most_tipped, body->up().y);
  }

  const glm::vec3 end = body->position();
  const float along = glm::dot(end - start, heading);
  EXPECT_GT(along, run.along_min) << run.map << ": the car got along the run to " << end.x << ", " << end.z;
  EXPECT_LT(along, run.along_max) << run.map << ": past the end of the run";
  EXPECT_LT(std::abs(glm::dot(end - start, side)), 6.f) << "it kept to the run, not the lawn beside it";
  EXPECT_GT(highest - start.y, run.climb_min) << "it went over the ramps, not round them";
  EXPECT_GT(most_tipped, 0.3f) << run.map << ": it tipped over on the way (its up axis " << most_tipped << ")";
  EXPECT_GT(body->up().y, 0.8f) << run.map << ": it ends on its wheels";
  EXPECT_NEAR(end.y, start.y, 0.5f) << "back on the ground at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Maps, MapRunsTest,
    ::testing::Values(
        // North along x = -32 from the parking's link, forward held onto the table-top.
        CarRun{"Sunvale", {-32, 0.05f, -34}, 0, 330, 60, 110, 1.5f},
        // South along x = -62 from the quay, forward held until the kicker.
        CarRun{"Dockside", {-62, 0.05f, 46}, 180, 420, 60, 86, 2.5f}),
    [](const auto& info) { return std::string(info.param.map); });

}  // namespace
