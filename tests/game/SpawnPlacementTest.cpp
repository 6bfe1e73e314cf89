// Spawn placement: the size measure of a template, where the copy goes for small and large objects
// against a wall, at open sky and looking down, its name and rotation, the log line, the one undo
// record each spawn leaves, and trigger volumes that are no place to put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/render/Model.h"
#include "engine/scene/World.h"
#include "tests/game/BuildingFixture.h"
#include "tests/support/LogLines.h"

using namespace engine;
using namespace game;

namespace {

class SpawnPlacementTest : public testing_support::BuildingFixture {
 protected:
  void SetUp() override {
    BuildingFixture::SetUp();
    BuildTools();
    Frames(1);  // the game manager takes the player's camera before its first frame
  }
  /// A template in the resource library's scene: a collider and body, and a cube mesh of `scale` (none when zero).
  SceneObject* Template(const char* name, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.f)) {
    SceneObject* t = World::Templates().CreateObject(name);
    t->tag = "WeldObject";
    t->layer = Layers::NameToLayer("Object");
    t->transform()->SetRotation(Euler(euler));
    t->Add<BoxCollider>();
    t->Add<Rigidbody>();
    if (scale != glm::vec3(0.f)) {
      SceneObject* model = World::Templates().CreateObject("Model", t->transform());
      model->transform()->SetLocalScale(scale);
      model->Add<Model>()->SetMeshName("cube");
    }
    return t;
  }
  /// The newest spawn, the object the newest undo record names.
  SceneObject* Spawned() const { return history->back_storage.back().obj_1.Get(); }
  /// A static wall across the view `distance` metres ahead of the eye.
  void WallAhead(float distance) {
    SceneObject* wall = Make("Wall");
    wall->transform()->SetPosition(eye()->position() + glm::vec3(0, 0, distance + 0.5f));
    wall->Add<BoxCollider>()->size = {40, 40, 1};
  }
};

TEST_F(SpawnPlacementTest, TheSizeMeasureTakesTheLargestMeshByItsOwnScaleAndIsAtLeastThree) {
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(Template("Empty", glm::vec3(0.f))), 3.f);
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(Template("Cube", glm::vec3(1.f))), 3.f) << "1.76 is raised to 3";
  SceneObject* long_one = Template("Long", {10, 2, 1});
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(long_one), 13.f / 1.7f);
  long_one->transform()->SetLocalScale(glm::vec3(5.f));
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(long_one), 13.f / 1.7f) << "a parent's scale does not count";

  SceneObject* bigger = World::Templates().CreateObject("Bigger", long_one->transform());
  bigger->transform()->SetLocalScale({20, 2, 1});
  bigger->Add<Model>()->SetMeshName("cube");
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(long_one), 23.f / 1.7f) << "the largest mesh wins";
  bigger->SetActive(false);
  EXPECT_FLOAT_EQ(GameManager::DistanceObjectTest(long_one), 13.f / 1.7f) << "inactive descendants do not count";
}

TEST_F(SpawnPlacementTest, PlacementBySizeAgainstWallsOpenSkyAndLookingDown) {
  struct Case {
    const char* what;
    glm::vec3 mesh_scale;  // zero: no mesh
    float wall;            // metres ahead of the eye; 0: open sky
    float pitch;           // degrees down
    float size;
  } cases[] = {
      {"no mesh, open sky", glm::vec3(0.f), 0, 0, 3},
      {"no mesh, wall nearer than 3", glm::vec3(0.f), 2, 0, 3},
      {"small, wall at 2", glm::vec3(1.f), 2, 0, 3},
      {"small, wall beyond its size", glm::vec3(1.f), 5, 0, 3},
      {"small, looking down at open sky", {10, 2, 1}, 0, 40, 13 / 1.7f},
      {"large, wall at 5", {20, 2, 1}, 5, 0, 23 / 1.7f},
      {"large, wall at 5, looking down", {20, 2, 1}, 5, 40, 23 / 1.7f},
      {"large, open sky", {20, 2, 1}, 0, 0, 23 / 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    eye()->SetRotation(Euler(c.pitch, 0, 0));
    if (c.wall > 0) WallAhead(c.wall);
    const glm::vec3 p = eye()->position(), f = eye()->forward(), body = player->transform()->position();
    RaycastHit hit;
    const bool hits = c.wall > 0 && Physics::Raycast(p, f, hit, c.size, Physics::kDefaultRaycastLayers);
    glm::vec3 expected = p + f * c.size;
    if (hits) expected = c.size > 12 ? body + glm::vec3(f.x, 0, f.z) * c.size : hit.point;
    EXPECT_EQ(hits, c.wall > 0 && c.wall / std::cos(glm::radians(c.pitch)) < c.size) << "the case is what it says";

    game_manager->Buld(Template("Spawn", c.mesh_scale));
    const glm::vec3 at = Spawned()->transform()->position();
    EXPECT_NEAR(glm::distance(at, expected), 0.f, 1e-4f) << "at " << at.x << ", " << at.y << ", " << at.z;
    EXPECT_TRUE(testing_support::LogLines("[info] Size: " + FloatText(c.size)));
  }
}

TEST_F(SpawnPlacementTest, TheCopyIsNamedLikeItsTemplateComesOutAxisAlignedAndLeavesOneUndoRecord) {
  SceneObject* crate = Template("Crate", glm::vec3(1.f), {0, 45, 30});
  eye()->SetRotation(Euler(10, 70, 0));
  game_manager->Buld(crate);
  game_manager->Buld(crate);
  ASSERT_EQ(Records(), 2u);
  SceneObject* copy = Spawned();
  EXPECT_EQ(copy->name, "Crate") << "no suffix for copies";
  EXPECT_EQ(copy->scene(), &World::Active());
  EXPECT_NEAR(Angle(copy->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.f, 1e-3f) << "identity, whatever the view";
  EXPECT_EQ(history->back_storage.back().type, BackStorage::Object_Type::DeleteObject);

  Ref<SceneObject> newest = copy;
  history->Back();
  Frames(1);
  EXPECT_FALSE(newest) << "undo removes the copy again";
  EXPECT_EQ(Records(), 1u);
}

TEST_F(SpawnPlacementTest, ThePlacementRayPassesThroughTriggerVolumes) {
  SceneObject* seat = Make("Seat");  // a seat's volume a metre ahead, as beside a car
  seat->transform()->SetPosition(eye()->position() + glm::vec3(0, 0, 1.5f));
  auto* box = seat->Add<BoxCollider>();
  box->size = {3, 3, 1};
  box->isTrigger = true;
  WallAhead(2.5f);
  game_manager->Buld(Template("Cube", glm::vec3(1.f)));
  EXPECT_NEAR(Spawned()->transform()->position().z, eye()->position().z + 2.5f, 1e-3f) << "against the wall behind";
}

TEST_F(SpawnPlacementTest, ThePlacementRayPassesThroughTheCopyWaitingAtTheOrigin) {
  player->transform()->SetPosition({0, 0, -2});  // the view ray passes the origin within the size measure
  eye()->SetRotation(LookRotation(glm::vec3(0.f) - eye()->position()));
  game_manager->Buld(Template("Cube", glm::vec3(1.f)));
  const glm::vec3 expected = eye()->position() + eye()->forward() * 3.f;
  EXPECT_NEAR(glm::distance(Spawned()->transform()->position(), expected), 0.f, 1e-4f)
      << "the copy is not placed against its own surface";
}

}  // namespace
