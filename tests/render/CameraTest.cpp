/*
 * Checks how a camera maps between screen pixels and the world, which cameras draw in what order,
 * which one counts as the main camera, and how quality levels are limited. The camera tests share
 * a fixture whose camera is moved off the origin and turned, on a screen of 800 × 400. The quality
 * test uses no fixture, works on global settings and therefore sets the level back itself.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/host/QualitySettings.h"
#include "engine/host/Screen.h"
#include "engine/core/MathF.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using namespace engine;

class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 400);
    GameObject* o = World::Active().CreateObject("Camera");
    cam = o->AddComponent<Camera>();
    // A position and two turns that are all different from zero make a swapped axis or a wrong
    // sign show up in the tests.
    o->transform()->SetPosition({1, 2, 3});
    o->transform()->SetEulerAngles({20, 30, 0});
  }
  void TearDown() override {
    EngineContext::Current().Reset();
    // The size is set again after the reset so that 800 × 400 does not carry over into later
    // tests.
    Screen::SetSize(1280, 720);
  }
  Camera* cam = nullptr;
};

TEST_F(CameraProjection, ScreenPointsRoundTrip) {
  // The middle, two opposite corners and an uneven point, each with its own depth as the third
  // number. The depth has to survive the round trip too.
  const glm::vec3 screen_points[] = {{400, 200, 5}, {0, 0, 1}, {800, 400, 50}, {123, 321, 7.5f}};
  for (const glm::vec3& s : screen_points) {
    glm::vec3 world = cam->ScreenToWorldPoint(s);
    glm::vec3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, s.x, 1e-2f);
    EXPECT_NEAR(back.y, s.y, 1e-2f);
    EXPECT_NEAR(back.z, s.z, 1e-3f);
  }
}

TEST_F(CameraProjection, CentreRayIsTheViewDirectionAndScreenYIsUp) {
  Ray centre = cam->ScreenPointToRay({400, 200});
  EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.f, 1e-5f);
  // Ten units ahead and one unit up: it must land above the middle row, 200, if screen y grows
  // upwards.
  glm::vec3 above = cam->transform()->position() + cam->transform()->forward() * 10.f + cam->transform()->up();
  glm::vec3 right = cam->transform()->position() + cam->transform()->forward() * 10.f + cam->transform()->right();
  EXPECT_GT(cam->WorldToScreenPoint(above).y, 200.f);
  EXPECT_GT(cam->WorldToScreenPoint(right).x, 400.f);
  // The top edge of the view is half the vertical field of view above the axis.
  Ray top = cam->ScreenPointToRay({400, 400});
  // The arc cosine of the dot product is the angle only because both ray directions have unit
  // length.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, centre.direction))), cam->fieldOfView * 0.5f, 1e-2f);
}

TEST_F(CameraProjection, ViewportRectAndTargetTextureSetTheAspect) {
  // The right half of the screen: 0.5 × 800 = 400 wide and 400 high, an aspect of 1, starting at x
  // = 400.
  cam->rect = {0.5f, 0.f, 0.5f, 1.f};
  EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
  EXPECT_FLOAT_EQ(cam->pixel_rect().x, 400.f);
  cam->targetTexture = RenderTexture::Create(300, 100);
  // The texture's size replaces the screen's, but the rect still applies: 0.5 × 300 = 150 wide and
  // 100 high gives 1.5.
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

TEST_F(CameraProjection, DrawingOrderPutsTargetsFirstThenDepth) {
  auto* high = World::Active().CreateObject("Overlay")->AddComponent<Camera>();
  high->depth = 5;
  auto* seat = World::Active().CreateObject("Seat")->AddComponent<Camera>();
  // By depth alone this camera would come last; it comes first because it draws into a texture.
  seat->depth = 10;
  seat->targetTexture = RenderTexture::Create(64, 64);
  auto* off = World::Active().CreateObject("Off")->AddComponent<Camera>();
  off->SetEnabled(false);
  std::vector<Camera*> order = Camera::allCameras();
  // Four cameras exist, but the disabled one is left out.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], seat);
  EXPECT_EQ(order[1], cam);
  EXPECT_EQ(order[2], high);

  EXPECT_EQ(Camera::main(), cam);  // no camera is tagged: the first screen camera
  high->game_object()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), high);
}

TEST(QualitySettingsTest, NamedLevelsDefaultToVeryHighAndClamp) {
  EXPECT_EQ(QualitySettings::names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(QualitySettings::level(0).shadowResolution, 0);  // the lowest level draws no shadows
  // Neighbouring levels may have equal shadow resolution, but a higher level may not have less.
  for (int i = 1; i < QualitySettings::levelCount(); ++i)
    EXPECT_GE(QualitySettings::level(i).shadowResolution, QualitySettings::level(i - 1).shadowResolution);
  // With six names the valid levels are 0 to 5, and a number outside ends at the nearer limit
  // instead of being ignored.
  QualitySettings::SetQualityLevel(99);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(4);
}
