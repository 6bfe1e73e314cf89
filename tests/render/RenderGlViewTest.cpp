// One camera's view drawn alone into a picture of its own and read back (what a save's picture is):
// the camera's scene at the picture's size and aspect, without the interface drawn over the window,
// the camera left as it was.
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"
#include "engine/scene/World.h"
#include "tests/support/TestWindow.h"

using namespace engine;

namespace {

class RenderGlView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend = testing_support::OpenTestWindow("view test"); }
  static void TearDownTestSuite() {
    delete backend;
    backend = nullptr;
  }
  void TearDown() override {
    EngineContext::Current().Reset();
    UiBatch::Clear();
  }
  static Backend* backend;
};
Backend* RenderGlView::backend = nullptr;

glm::ivec3 At(const std::vector<uint8_t>& px, int w, int x, int y) {
  const size_t i = (size_t(y) * w + x) * 4;
  return {px[i], px[i + 1], px[i + 2]};
}

TEST_F(RenderGlView, TheCameraAloneAtThePicturesAspectWithoutTheInterface) {
  if (!backend) GTEST_SKIP() << "no GL context could be created here";
  std::vector<uint8_t> view;
  EXPECT_FALSE(Renderer::DrawView(*World::Active().CreateObject("Unused")->Add<Camera>(), 0, 0, view))
      << "an empty picture is none";
  GraphicsQuality::Set(4);
  SceneObject* eye = World::Active().CreateObject("Camera");
  Camera* camera = eye->Add<Camera>();
  eye->transform()->SetPosition({0, 0.5f, -4});
  SceneObject* sun = World::Active().CreateObject("Sun");
  sun->Add<Light>();
  sun->transform()->SetEulerAngles({50, 30, 0});
  SceneObject* cube = World::Active().CreateObject("Cube");
  cube->Add<Model>()->SetMeshName("cube");
  cube->Get<Model>()->material.color = {0.9f, 0.1f, 0.1f, 1};
  cube->transform()->SetPosition({0, 0.5f, 0});
  UiQuad cover;  // the interface covers the whole window
  cover.rect = {0, 0, 160, 96};
  cover.color = {0, 1, 0, 1};
  UiBatch::Submit(cover);
  backend->RenderAndPresent();
  std::vector<uint8_t> frame;
  int fw = 0, fh = 0;
  ASSERT_TRUE(Renderer::ReadFrame(frame, fw, fh));
  EXPECT_GT(At(frame, fw, fw / 2, fh / 2).y, 200) << "the window shows the interface";

  ASSERT_TRUE(Renderer::DrawView(*camera, 64, 16, view));
  ASSERT_EQ(view.size(), size_t(64 * 16 * 4));
  EXPECT_EQ(camera->target, nullptr) << "the camera draws into the screen again";
  const glm::ivec3 middle = At(view, 64, 32, 8);
  EXPECT_GT(middle.x, middle.y + 60) << "the red cube in the middle, no interface over it";
  const glm::ivec3 sky = At(view, 64, 32, 1);
  EXPECT_GT(sky.z, sky.x + 20) << "sky at the top, rows top first";
  // At the picture's 4:1 the cube's face (1 m wide, 3.5 m away, 60 degrees of height in view) is
  // 64 / (2 tan 30° · 3.5 · 4) = 4 pixels wide; at the window's 5:3 it would be 9.5.
  int red = 0;
  for (int x = 0; x < 64; ++x) {
    const glm::ivec3 c = At(view, 64, x, 8);
    red += c.x > c.y + 60;
  }
  EXPECT_NEAR(red, 4, 1.5) << "the projection is the picture's, not the window's";
  for (size_t i = 3; i < view.size(); i += 4) ASSERT_EQ(view[i], 255) << "opaque";
}

}  // namespace
