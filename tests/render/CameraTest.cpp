/*
 * Checks how a camera maps between screen and world, which part of the screen or texture it
 * covers, and the order in which cameras are drawn. The camera tests share an 800 × 400 screen and
 * one turned, off-centre camera, so mistakes that cancel out at the origin show up. A separate
 * test covers the named graphics quality levels and the clamping of their index.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/core/MathF.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/host/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using namespace engine;

class CameraProjection : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(800, 400);
    SceneObject* o = World::Active().CreateObject("Camera");
    cam = o->Add<Camera>();
    o->transform()->SetPosition({1, 2, 3});
    o->transform()->SetEulerAngles({20, 30, 0});
  }
  // Screen size is set back explicitly, so that later tests do not run with 800 × 400.
  void TearDown() override {
    EngineContext::Current().Reset();
    Screen::SetSize(1280, 720);
  }
  Camera* cam = nullptr;
};

TEST_F(CameraProjection, ScreenPointsRoundTrip) {
  // The third number is the depth in front of the camera and has to survive the trip too; it must
  // be above 0, since at depth 0 the pixels of a perspective view all meet in one point.
  const glm::vec3 screen_points[] = {{400, 200, 5}, {0, 0, 1}, {800, 400, 50}, {123, 321, 7.5f}};
  for (const glm::vec3& s : screen_points) {
    glm::vec3 world = cam->ScreenToWorldPoint(s);
    glm::vec3 back = cam->ScreenPoint(world);
    EXPECT_NEAR(back.x, s.x, 1e-2f);
    EXPECT_NEAR(back.y, s.y, 1e-2f);
    EXPECT_NEAR(back.z, s.z, 1e-3f);
  }
}

TEST_F(CameraProjection, CentreRayIsTheViewDirectionAndScreenYIsUp) {
  Ray centre = cam->ScreenRay({400, 200});
  EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.f, 1e-5f);
  glm::vec3 above = cam->transform()->position() + cam->transform()->forward() * 10.f + cam->transform()->up();
  glm::vec3 right = cam->transform()->position() + cam->transform()->forward() * 10.f + cam->transform()->right();
  EXPECT_GT(cam->ScreenPoint(above).y, 200.f);
  EXPECT_GT(cam->ScreenPoint(right).x, 400.f);
  // The top edge of the view is half the vertical field of view above the axis.
  Ray top = cam->ScreenRay({400, 400});
  // The directions have unit length, so the arc cosine of their dot product is the angle between
  // them.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, centre.direction))), cam->fieldOfView * 0.5f, 1e-2f);
}

TEST_F(CameraProjection, ViewportRectAndTargetTextureSetTheAspect) {
  // The rect is in fractions of the screen: the right half of 800 × 400 is 400 × 400, so the
  // aspect is 1 and the left edge lies at pixel 400.
  cam->rect = {0.5f, 0.f, 0.5f, 1.f};
  EXPECT_FLOAT_EQ(cam->aspect(), 1.f);
  EXPECT_FLOAT_EQ(cam->pixel_rect().x, 400.f);
  // The same rect now applies to the texture: half of 300 is 150, over 100 gives 1.5.
  cam->target = OffscreenTarget::Create(300, 100);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
}

TEST_F(CameraProjection, DrawingOrderPutsTargetsFirstThenDepth) {
  auto* high = World::Active().CreateObject("Overlay")->Add<Camera>();
  high->depth = 5;
  auto* seat = World::Active().CreateObject("Seat")->Add<Camera>();
  // The greatest depth of all, yet this camera comes first because it draws into a texture; depth
  // only orders it among its own kind.
  seat->depth = 10;
  seat->target = OffscreenTarget::Create(64, 64);
  auto* off = World::Active().CreateObject("Off")->Add<Camera>();
  off->SetEnabled(false);
  std::vector<Camera*> order = Camera::All();
  // Four cameras exist, but the disabled one is left out.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], seat);
  EXPECT_EQ(order[1], cam);
  EXPECT_EQ(order[2], high);

  EXPECT_EQ(Camera::Main(), cam);  // no camera is tagged: the first screen camera
  high->scene_object()->tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), high);
}

TEST(GraphicsQualityTest, NamedLevelsDefaultToVeryHighAndClamp) {
  EXPECT_EQ(GraphicsQuality::names(),
            (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  EXPECT_EQ(GraphicsQuality::index(), 4);
  EXPECT_EQ(GraphicsQuality::level(0).shadowResolution, 0);  // the lowest level draws no shadows
  for (int i = 1; i < GraphicsQuality::count(); ++i)
    EXPECT_GE(GraphicsQuality::level(i).shadowResolution, GraphicsQuality::level(i - 1).shadowResolution);
  GraphicsQuality::Set(99);
  EXPECT_EQ(GraphicsQuality::index(), 5);
  GraphicsQuality::Set(-3);
  EXPECT_EQ(GraphicsQuality::index(), 0);
  // Puts back the level the test began with, so that later tests do not run at the lowest.
  GraphicsQuality::Set(4);
}
