// The gravity gun in both carry modes: what it takes, where it carries it, turning, distance,
// releasing and freezing, what happens when the carried prop disappears, and a ray that passes
// through trigger volumes.
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/core/MathF.h"
#include "engine/scene/World.h"
#include "game/player/PlayerControllerRigidbody.h"
#include "game/tools/GraviPushka.h"
#include "tests/game/GadgetFixture.h"

using namespace engine;
using namespace game;

namespace {

class GravityGunTest : public testing_support::GadgetFixture {
 protected:
  /// Managers, a look-sensitivity source and the gun at the origin looking along +z.
  GraviPushka* MakeGun(GraviPushka::Mode mode) {
    BuildManagers(PlatformManager::Control::Pc);
    player = Make("Player")->Add<PlayerControllerRigidbody>();
    player->camSpeed = 2;
    game_manager->playerController = player;
    gun = Make("Gun")->Add<GraviPushka>();
    gun->mode = mode;
    gun->player_controller = player;
    Frames(1);  // the gun sets up before its first frame
    return gun;
  }
  /// A prop straight ahead, its near face 4.5 m from the gun.
  SceneObject* Ahead(const char* tag = "WeldObject", float mass = 10.f, const char* layer = "Object") {
    return Prop("Target", {0, 0, 5}, mass, tag, layer);
  }
  /// Runs `check` in a fresh scene for each mode, with the gun holding the prop ahead.
  template <class Check>
  void InEachMode(Check check) {
    for (auto mode : {GraviPushka::Mode::Gravity, GraviPushka::Mode::Bulding}) {
      SCOPED_TRACE(mode == GraviPushka::Mode::Gravity ? "Gravity" : "Bulding");
      TearDown();
      SetUp();
      MakeGun(mode);
      SceneObject* target = Ahead();
      gun->GetObject();
      check(target);
    }
  }
  PlayerControllerRigidbody* player = nullptr;
  GraviPushka* gun = nullptr;
};

TEST_F(GravityGunTest, EachModeTakesOnlyItsTagsLayersAndBodies) {
  struct Case {
    GraviPushka::Mode mode;
    const char* tag;
    const char* layer;
    float mass;  // 0: no body
    bool taken;
  } cases[] = {
      {GraviPushka::Mode::Gravity, "WeldObject", "Object", 10, true},
      {GraviPushka::Mode::Gravity, "NotWeldObject", "Object", 10, true},
      {GraviPushka::Mode::Gravity, "WeldObject", "Default", 10, true},  // any layer a ray sees
      {GraviPushka::Mode::Gravity, "RagdollPart", "Object", 10, false},
      {GraviPushka::Mode::Gravity, "Thruster", "Object", 10, false},
      {GraviPushka::Mode::Gravity, "WeldObject", "Object", 0, false},
      {GraviPushka::Mode::Bulding, "WeldObject", "Object", 10, true},
      {GraviPushka::Mode::Bulding, "NotWeldObject", "Object", 10, true},
      {GraviPushka::Mode::Bulding, "RagdollPart", "Object", 10, true},
      {GraviPushka::Mode::Bulding, "Untagged", "Object", 10, false},
      {GraviPushka::Mode::Bulding, "WeldObject", "Default", 10, false},  // the layer "Object" only
      {GraviPushka::Mode::Bulding, "WeldObject", "Object", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode == GraviPushka::Mode::Gravity ? "Gravity " : "Bulding ") + c.tag + " on " +
                 c.layer + (c.mass > 0 ? "" : " without a body"));
    TearDown();
    SetUp();
    MakeGun(c.mode);
    SceneObject* target = Ahead(c.tag, c.mass, c.layer);
    gun->GetObject();
    EXPECT_EQ(!gun->nullObject(), c.taken);
    if (c.taken) {
      EXPECT_EQ(gun->curObject.Get(), BodyOf(target));
    }
  }
}

TEST_F(GravityGunTest, EachModeReachesThroughATriggerVolume) {
  for (auto mode : {GraviPushka::Mode::Gravity, GraviPushka::Mode::Bulding}) {
    SCOPED_TRACE(mode == GraviPushka::Mode::Gravity ? "Gravity" : "Bulding");
    TearDown();
    SetUp();
    MakeGun(mode);
    SceneObject* seat = Make("Seat");  // a seat's volume in front of the prop, as beside a car
    seat->layer = Layers::NameToLayer("Object");
    seat->transform()->SetPosition({0, 0, 2});
    auto* box = seat->Add<BoxCollider>();
    box->size = {3, 3, 1};
    box->isTrigger = true;
    SceneObject* target = Ahead();
    Frames(1);
    gun->GetObject();
    EXPECT_EQ(gun->curObject.Get(), BodyOf(target));
  }
}

TEST_F(GravityGunTest, GravityModeTakesTheGroupRootThroughAPartAndSteersItsVelocity) {
  MakeGun(GraviPushka::Mode::Gravity);
  SceneObject* root = Make("Root");
  root->transform()->SetPosition({0, 0, 6});
  root->tag = "WeldObject";
  Rigidbody* body = root->Add<Rigidbody>();
  body->SetMass(5);
  body->SetIsKinematic(true);
  Prop("Part", {0, 0, 5}, 0, "WeldObject", "Object", root);  // the part the ray hits

  gun->GetObject();
  ASSERT_FALSE(gun->nullObject());
  EXPECT_EQ(gun->curObject.Get(), body);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
  EXPECT_NEAR(gun->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(gun->deltaPoint.z, 1.5f, 1e-3f) << "root position minus the hit point";

  gun->DistancePlus(-2.f);  // target 2.5 m ahead; the hit point is at 4.5
  gun->MoveObject();
  EXPECT_NEAR(body->velocity().z, 3.f * (2.5f - 4.5f), 1e-3f) << "gain 3 per second toward the target";
  EXPECT_NEAR(glm::length(glm::vec2(body->velocity().x, body->velocity().y)), 0.f, 1e-4f);

  gun->RotaionObject({30, 30});  // turning is for Bulding mode only
  EXPECT_NEAR(Angle(root->transform()->rotation(), glm::quat(1, 0, 0, 0)), 0.f, 1e-3f);
}

TEST_F(GravityGunTest, GravityModeDropAndFreezeSetTheBodyFlags) {
  MakeGun(GraviPushka::Mode::Gravity);
  Rigidbody* body = BodyOf(Ahead());
  body->SetFreezeRotation(true);
  gun->GetObject();
  gun->DropObject();
  EXPECT_TRUE(gun->nullObject());
  EXPECT_FALSE(gun->curObject);
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(body->freezeRotation());
  EXPECT_EQ(body->interpolation, RigidbodyInterpolation::None);

  gun->GetObject();
  gun->FreezObject();
  EXPECT_TRUE(gun->nullObject());
  EXPECT_EQ(gun->curObject.Get(), body) << "a frozen prop stays the gun's last object";
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity()) << "gravity stays off";
  EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
  gun->DropObject();  // nothing is held: no change
  EXPECT_TRUE(body->isKinematic());

  gun->GetObject();  // grabbing the frozen prop again makes it dynamic; letting go brings gravity back
  EXPECT_FALSE(body->isKinematic());
  gun->DropObject();
  EXPECT_TRUE(body->useGravity());
}

TEST_F(GravityGunTest, BuldingModeHangsThePropUnderTheCarryPointThatGlidesToTheAimPoint) {
  MakeGun(GraviPushka::Mode::Bulding);
  ASSERT_TRUE(gun->PointTransform);
  EXPECT_EQ(gun->PointTransform->scene_object()->name, "BuldingTranform");
  EXPECT_EQ(gun->PointTransform->parent(), nullptr);
  gun->transform()->SetRotation(Euler(0, 10, 0));
  SceneObject* target = Prop("Target", {0.8f, 0, 5}, 10);
  gun->GetObject();
  ASSERT_FALSE(gun->nullObject());
  Rigidbody* body = BodyOf(target);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(target->transform()->parent(), gun->PointTransform.Get());
  EXPECT_NEAR(Angle(gun->PointTransform->rotation(), gun->transform()->rotation()), 0.f, 1e-3f);
  const glm::vec3 grabbed_at = gun->PointTransform->position();
  EXPECT_NEAR(glm::length(grabbed_at - gun->hitPoint), 0.f, 1e-5f);

  gun->DistancePlus(-2.f);
  const glm::vec3 target_point = gun->transform()->position() + gun->transform()->forward() * gun->distance;
  Frames(1);
  const glm::vec3 expected = grabbed_at + (target_point - grabbed_at) * (8.f / 60.f);
  EXPECT_NEAR(glm::length(gun->PointTransform->position() - expected), 0.f, 1e-4f) << "a step of frame time x 8";

  Time::SetScale(0);  // a paused frame leaves the carry point where it is
  const glm::vec3 before = gun->PointTransform->position();
  Frames(3);
  EXPECT_EQ(gun->PointTransform->position(), before);
  Time::SetScale(1);
  Frames(120);
  EXPECT_NEAR(glm::length(gun->PointTransform->position() - target_point), 0.f, 1e-3f);
  EXPECT_NEAR(glm::length(target->transform()->position() - body->position()), 0.f, 1e-3f) << "the body follows";
}

TEST_F(GravityGunTest, BuldingModeTurnsTheCarryPointWithTheLookInputOrWithTheView) {
  MakeGun(GraviPushka::Mode::Bulding);
  SceneObject* target = Ahead();
  gun->GetObject();
  // Rotate mode: 10 look units at sensitivity 2 under the keyboard scheme turn 10 degrees.
  gun->RotaionObject({10, 0});
  EXPECT_NEAR(SignedAngle({0, 0, 1}, target->transform()->forward(), {0, 1, 0}), -10.f, 1e-2f);
  gun->RotaionObject({0, -10});
  EXPECT_NEAR(Angle(gun->PointTransform->rotation(), AngleAxis(10, {1, 0, 0}) * AngleAxis(-10, {0, 1, 0})), 0.f, 1e-2f)
      << "pitch about the gun's right axis after the yaw";

  // Following the view: the yaw step the view takes for the same input (sensitivity / 3 under Pc).
  const glm::quat before = gun->PointTransform->rotation();
  player->rotate = true;
  Input::SetCursorLocked(true);
  Input::FeedMouseMove({30, 0});  // 3 look units
  Frames(1);
  EXPECT_NEAR(Angle(gun->PointTransform->rotation(), AngleAxis(2, {0, 1, 0}) * before), 0.f, 1e-2f);
  // While the view is held still (rotate mode, a paused game, a free cursor) the prop keeps its pose.
  player->rotate = false;
  const glm::quat held = gun->PointTransform->rotation();
  Input::FeedMouseMove({30, 0});
  Frames(1);
  EXPECT_NEAR(Angle(gun->PointTransform->rotation(), held), 0.f, 1e-3f);
}

TEST_F(GravityGunTest, BuldingModeDropAndFreezeDetachTheProp) {
  MakeGun(GraviPushka::Mode::Bulding);
  SceneObject* target = Ahead();
  Rigidbody* body = BodyOf(target);
  gun->GetObject();
  gun->rotation = true;
  gun->RotaionObject({20, 0});
  gun->DropObject();
  EXPECT_EQ(target->transform()->parent(), nullptr);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_FALSE(gun->rotation);
  EXPECT_NEAR(Angle(gun->PointTransform->rotation(), glm::quat(1, 0, 0, 0)), 0.f, 1e-4f);
  EXPECT_NEAR(SignedAngle({0, 0, 1}, target->transform()->forward(), {0, 1, 0}), -20.f, 1e-2f) << "world pose kept";

  gun->GetObject();
  gun->rotation = true;
  gun->FreezObject();
  EXPECT_EQ(target->transform()->parent(), nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(gun->nullObject());
  EXPECT_TRUE(gun->rotation) << "freezing leaves rotate mode to the panel";
}

TEST_F(GravityGunTest, DistanceStaysWithinZeroAndTheGunsReach) {
  MakeGun(GraviPushka::Mode::Gravity);
  gun->GetObject();  // nothing ahead: DistancePlus works on the distance alone
  struct Step {
    float d, expected;
  } steps[] = {{5, 5}, {100, 80}, {-0.5f, 79.5f}, {-1000, 0}, {-1, 0}, {0.5f, 0.5f}};
  for (const Step& s : steps) {
    gun->DistancePlus(s.d);
    EXPECT_FLOAT_EQ(gun->distance, s.expected) << "after " << s.d;
  }
  // At distance 0 the target is the gun itself.
  Rigidbody* body = BodyOf(Ahead());
  gun->GetObject();
  gun->DistancePlus(-100);
  gun->MoveObject();
  EXPECT_NEAR(body->velocity().z, 3.f * (0.f - 4.5f), 1e-3f);
}

TEST_F(GravityGunTest, GrabbingAgainReleasesFirstEvenWhenTheRayMisses) {
  InEachMode([&](SceneObject* target) {
    gun->transform()->SetRotation(Euler(0, 180, 0));  // now aiming at nothing
    gun->GetObject();
    EXPECT_TRUE(gun->nullObject());
    EXPECT_FALSE(gun->curObject);
    EXPECT_TRUE(BodyOf(target)->useGravity());
    EXPECT_FALSE(BodyOf(target)->isKinematic());
    EXPECT_EQ(target->transform()->parent(), nullptr);
  });
}

TEST_F(GravityGunTest, AGoneBodyLeavesTheGunEmptyAndQuiet) {
  InEachMode([&](SceneObject* target) {
    World::Destroy(target);
    EXPECT_FALSE(gun->nullObject()) << "a destroyed object answers until the end of its frame";
    Frames(1);
    EXPECT_TRUE(gun->nullObject());
    gun->MoveObject();
    gun->RotaionObject({5, 5});
    gun->DropObject();
    gun->FreezObject();
    Frames(2);
    EXPECT_TRUE(gun->nullObject());
  });
}

}  // namespace
