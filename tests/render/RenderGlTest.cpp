// Renders small scenes in a real GL context (the offscreen SDL driver on Mesa) and checks the
// pictures tolerantly: colours in known regions, and changes where a change is expected.
#include <gtest/gtest.h>

#include "engine/core/EngineContext.h"
#include "engine/host/GraphicsQuality.h"
#include "engine/host/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiBatch.h"
#include "engine/core/Log.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/render/internal/Shaders.h"
#include "engine/scene/World.h"
#include "tests/support/TestWindow.h"

using namespace engine;

namespace {

// Pixels are RGBA, four bytes each, packed without row padding and stored top row first. The
// accessors read the three colours and leave alpha alone.
struct Picture {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  /// Pixel at (x, y) with y measured from the top, as RGB 0..255.
  glm::ivec3 at(int x, int y) const {
    // There is no bounds check, so callers keep x below w and y below h. In a picture 160 wide,
    // (20, 90) starts at byte (90 * 160 + 20) * 4 = 57680.
    size_t i = (size_t(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
  }
  // Averages the three colour channels over a half-open rectangle, x1 and y1 excluded, giving
  // 0..255. The rectangle must hold at least one pixel, since its area is the divisor.
  float Brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        glm::ivec3 c = at(x, y);
        sum += c.x + c.y + c.z;
      }
    return float(sum / (3.0 * (x1 - x0) * (y1 - y0)));
  }
};

// Mean absolute difference per byte, alpha included: if two opaque pictures differ by 8 in red,
// green and blue, the result is 6, not 8. Both must have the same size, as the length of a also
// indexes b, and a must not be empty.
float MeanDifference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (size_t i = 0; i < a.px.size(); ++i) sum += std::abs(int(a.px[i]) - int(b.px[i]));
  return float(sum / double(a.px.size()));
}

// The window is opened once for the suite, while the scene is built anew for each test and dropped
// after it. Tests change the scene through camera, ground and cube and then look at pictures or at
// Renderer::stats().
class RenderGl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { backend = testing_support::OpenTestWindow("render test"); }
  static void TearDownTestSuite() {
    delete backend;
    backend = nullptr;
  }
  // A skip here keeps the test body from running, but googletest still calls TearDown, which
  // therefore must not touch backend.
  void SetUp() override {
    if (!backend) GTEST_SKIP() << "no GL context could be created here";
    // Some tests switch the quality level, so the starting level is set again here rather than
    // assumed.
    GraphicsQuality::Set(4);
    SceneObject* cam_object = World::Active().CreateObject("Camera");
    cam_object->tag = "MainCamera";
    camera = cam_object->Add<Camera>();
    cam_object->transform()->SetPosition({0, 2, -6});
    // Pitch is positive downwards. From 6 m away, 12 degrees drop the line of sight by 6 * tan 12°
    // = 1.3 m, so it passes the origin at a height of about 0.7 m, close to the cube's centre.
    cam_object->transform()->SetEulerAngles({12, 0, 0});
    SceneObject* sun = World::Active().CreateObject("Sun");
    sun->Add<Light>();
    sun->transform()->SetEulerAngles({50, 30, 0});
    ground = AddProp("Ground", "plane", {0, 0, 0}, {0.6f, 0.6f, 0.6f, 1});
    ground->transform()->SetLocalScale({4, 1, 4});
    // The cube is 1 m high and placed by its centre, so a height of 0.5 stands it on the ground.
    cube = AddProp("Cube", "cube", {0, 0.5f, 0}, {0.9f, 0.1f, 0.1f, 1});
  }
  // Interface quads are queued apart from the scene, so they are cleared separately; otherwise one
  // test's quads could cover the next one's picture.
  void TearDown() override {
    EngineContext::Current().Reset();
    UiBatch::Clear();
  }
  SceneObject* AddProp(const char* name, const char* mesh, glm::vec3 pos, glm::vec4 color) {
    SceneObject* o = World::Active().CreateObject(name);
    o->Add<Model>()->SetMeshName(mesh);
    o->Get<Model>()->material.color = color;
    o->transform()->SetPosition(pos);
    return o;
  }
  // Presents a frame and then reads one back. The statistics found afterwards belong to the frame
  // read back: shadowPasses is 0 even after the first Render of a scene. Tests that count the work
  // of a single frame call RenderAndPresent themselves.
  Picture Render() {
    backend->RenderAndPresent();
    Picture p;
    EXPECT_TRUE(Renderer::ReadFrame(p.px, p.w, p.h));
    return p;
  }

  // Static because googletest makes a new fixture object for each test, while the window has to
  // outlive them all.
  static Backend* backend;
  Camera* camera = nullptr;
  SceneObject* ground = nullptr;
  SceneObject* cube = nullptr;
};
Backend* RenderGl::backend = nullptr;

TEST_F(RenderGl, SkyGroundAndALitCubeWhereExpected) {
  Picture p = Render();
  // Fatal checks, because the fixed pixel positions here and in later tests, such as the centre
  // (80, 48), hold for a 160 by 96 picture.
  ASSERT_EQ(p.w, 160);
  ASSERT_EQ(p.h, 96);
  glm::ivec3 sky = p.at(80, 2);
  EXPECT_GT(sky.z, sky.x + 20) << "the top of the picture is blue sky";
  EXPECT_GT(sky.z, 150);
  glm::ivec3 floor = p.at(20, 90);
  EXPECT_LT(std::abs(floor.x - floor.z), 40) << "the ground is grey";
  EXPECT_GT(floor.x, 80);
  glm::vec3 screen = camera->ScreenPoint({0, 0.5f, 0});
  // Screen points count y from the bottom and picture rows from the top, hence the flip: y = 40
  // becomes row 96 - 1 - 40 = 55.
  glm::ivec3 red = p.at(int(screen.x), p.h - 1 - int(screen.y));
  EXPECT_GT(red.x, red.y + 60) << "the cube's centre is red";
  EXPECT_GT(red.x, red.z + 60);
}

TEST_F(RenderGl, MovingTheCameraChangesThePicture) {
  Picture before = Render();
  camera->transform()->SetPosition({3, 1, -4});
  camera->transform()->SetEulerAngles({5, -30, 0});
  Picture after = Render();
  EXPECT_GT(MeanDifference(before, after), 5.f);
}

TEST_F(RenderGl, CastShadowsDarkenTheGround) {
  SceneObject* slab = AddProp("Slab", "cube", {0, 3, 2}, {1, 1, 1, 1});
  slab->transform()->SetLocalScale({4, 0.2f, 4});
  camera->transform()->SetPosition({0, 8, -6});
  camera->transform()->SetEulerAngles({45, 0, 0});
  Light::Sun()->transform()->SetEulerAngles({60, 180, 0});  // shining towards the camera
  Picture shadowed = Render();
  // The slab stays visible in both pictures and stops casting in the second, so a difference on
  // the ground comes from its shadow and not from the slab itself.
  slab->Get<Model>()->castShadows = false;
  Picture open = Render();
  // The slab's shadow falls 1.7 m towards the camera; look beside the cube standing in it.
  auto around = [&](const Picture& p, glm::vec3 world) {
    glm::vec3 s = camera->ViewportPoint(world);  // the picture's own size, whatever the screen's
    // Viewport points run from 0 to 1 with y upwards. The block read is 5 by 5 pixels, which evens
    // out single pixels at a shadow's soft edge.
    int x = int(s.x * float(p.w)), y = p.h - 1 - int(s.y * float(p.h));
    return p.Brightness(x - 2, y - 2, x + 3, y + 3);
  };
  // The shadow covers about x -2..2 and z -1.7..2.3. The first point lies in it, clear of the cube
  // that ends at x = 0.5, and the camera sees it past the slab: the line of sight is at the slab's
  // height near z = -2, before the slab begins at z = 0. The second point is well outside.
  const glm::vec3 in_shadow(1.4f, 0, 0.3f), far_away(-6.f, 0, -1.f);
  EXPECT_LT(around(shadowed, in_shadow), around(open, in_shadow) * 0.8f);
  EXPECT_NEAR(around(shadowed, far_away), around(open, far_away), 2.f);
}

TEST_F(RenderGl, BatchingKeepsDrawCallsFewForManyProps) {
  // Lays out 15 rows of 20, half spheres and half cubes, alternating so that neighbours in
  // creation order differ in mesh. Batching has to gather them by mesh, not by runs of equal ones.
  for (int i = 0; i < 300; ++i)
    AddProp("Box", i % 2 ? "cube" : "sphere", {float(i % 20) - 10.f, 0.5f, float(i / 20)}, {0.3f, 0.6f, 0.9f, 1});
  Render();
  // The 300 boxes plus the fixture's ground and cube. The draw calls add up to 3 lit + 2 * 3
  // shadow + 1 sky = 10, so the limit of 12 leaves a little room, while one draw per prop would
  // need hundreds.
  EXPECT_EQ(Renderer::stats().instances, 302);
  // Three mesh groups: lit draws, two shadow cascades each, and the sky.
  EXPECT_LE(Renderer::stats().drawCalls, 12);
}

TEST_F(RenderGl, TargetTextureCameraShowsThroughAnInterfaceQuad) {
  SceneObject* seat = World::Active().CreateObject("Seat Camera");
  Camera* seat_cam = seat->Add<Camera>();
  seat_cam->target = OffscreenTarget::Create(32, 32);
  seat_cam->clear = CameraClear::SolidColor;
  // The cube's face is 0.7 m ahead. With 60 degrees of height in view, half the view there is 0.7
  // * tan 30° = 0.4 m, less than the face's half metre.
  seat->transform()->SetPosition({0, 0.5f, -1.2f});  // the cube fills its view
  Render();  // the first frame draws the texture
  EXPECT_GE(seat_cam->target->frames_drawn(), 1);

  UiQuad picture;
  // Interface rectangles are x, y, width and height from the bottom left corner, which is why the
  // samples below use row 96 - 20.
  picture.rect = {0, 0, 40, 40};
  picture.texture = seat_cam->target->texture_id();
  UiBatch::Submit(picture);
  UiQuad clipped;
  clipped.rect = {100, 0, 60, 40};
  clipped.color = {0, 1, 0, 1};
  // The quad spans x 100..160 and the clip 100..130. The sample at 115 is in both; the one at 145
  // is in the quad but cut, so the scene's own red shows where pure green would have none.
  clipped.clip = {100, 0, 30, 40};
  UiBatch::Submit(clipped);
  Picture p = Render();
  glm::ivec3 corner = p.at(20, 96 - 20);
  EXPECT_GT(corner.x, corner.y + 60) << "the seat camera's red view is shown bottom left";
  glm::ivec3 inside = p.at(115, 96 - 20), outside = p.at(145, 96 - 20);
  EXPECT_GT(inside.y, 240);
  EXPECT_LT(inside.x, 20);
  EXPECT_GT(outside.x, 20) << "the clip rectangle cuts the green quad";
}

TEST_F(RenderGl, CascadesDrawOnlyTheCastersTheirViewOfTheSunHolds) {
  ground->Get<Model>()->castShadows = false;                    // the flat ground shadows nothing
  AddProp("Far", "cube", {0, 0.5f, 60}, {1, 1, 1, 1});          // past the near slice
  AddProp("Aside", "cube", {300, 0.5f, 0}, {1, 1, 1, 1});       // nowhere near the view
  Render();
  // Render leaves a frame that kept its shadow maps, so these counts tell what a cascade holds,
  // not what was drawn into it in that frame.
  EXPECT_EQ(Renderer::stats().cascadeInstances[0], 1) << "the near cascade holds the cube only";
  EXPECT_EQ(Renderer::stats().cascadeInstances[1], 2) << "the far one the cube and the far box";
  cube->Get<Model>()->castShadows = false;
  Render();
  EXPECT_EQ(Renderer::stats().cascadeInstances[0], 0);
  EXPECT_EQ(Renderer::stats().cascadeInstances[1], 1);
}

TEST_F(RenderGl, ShadowCascadesAreKeptUntilTheCameraStepsOrACasterMoves) {
  Render();
  EXPECT_EQ(Renderer::stats().shadowPasses, 0) << "the frame read back drew nothing new";
  // From here on frames are drawn without reading back, so the statistics describe exactly the
  // frame after each change.
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 0) << "nothing moved";
  cube->transform()->SetPosition({0.3f, 0.5f, 0});
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 1) << "a caster moved: the near cascade shows it at once";
  int far_passes = 0;
  // The frame that showed the move counts as the first, so kFarCasterFrames - 1 frames are left
  // for the far cascade. Summing the passes checks that it is redrawn once without fixing in which
  // of these frames.
  for (int frame = 1; frame < gl::ShadowMap::kFarCasterFrames; ++frame) {
    backend->RenderAndPresent();
    far_passes += Renderer::stats().shadowPasses;
    EXPECT_LE(Renderer::stats().shadowPasses, 1) << "the near cascade is not drawn again";
  }
  EXPECT_EQ(far_passes, 1) << "the far cascade catches up within a few frames, once";
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 0) << "nothing moved since";
  camera->transform()->SetPosition({0.02f, 2, -6});
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 0) << "two centimetres are less than a step";
  camera->transform()->SetPosition({25.f, 2, -6});
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 2) << "a walk away redraws both";
  // The camera stays where it was, so both passes come from the light's new direction alone.
  Light::Sun()->transform()->SetEulerAngles({40, 30, 0});
  backend->RenderAndPresent();
  EXPECT_EQ(Renderer::stats().shadowPasses, 2) << "the sun turned";
}

TEST_F(RenderGl, TheHandHeldToolIsDrawnInFrontOfAPropPressedAgainstTheCamera) {
  // A wall 0.4 m ahead of the eye, and a green tool 0.8 m ahead: behind the wall in the world.
  camera->transform()->SetPosition({0, 1, -6});
  camera->transform()->SetEulerAngles({0, 0, 0});
  SceneObject* wall = AddProp("Wall", "cube", {0, 1, -5.6f}, {0.2f, 0.2f, 0.9f, 1});
  // At 0.4 m the view is less than a metre wide, so this wall of 3 by 3 m fills the picture and
  // hides the tool completely.
  wall->transform()->SetLocalScale({3, 3, 0.05f});
  SceneObject* tool = AddProp("Tool", "cube", {0, 1, -5.2f}, {0.1f, 0.9f, 0.1f, 1});
  tool->transform()->SetLocalScale({0.1f, 0.1f, 0.1f});
  Picture world = Render();
  glm::ivec3 c = world.at(80, 48);
  EXPECT_GT(c.z, c.y + 40) << "a plain model stays behind the wall";
  tool->Get<Model>()->handHeld = true;
  Picture held = Render();
  c = held.at(80, 48);
  EXPECT_GT(c.y, c.z + 40) << "the hand-held one is drawn over it";
  // Still lit, shaded and highlighted like any model.
  tool->Get<Model>()->highlight = {1, 0.2f, 0.2f, 1};
  // c still holds the colour of the hand-held tool without a highlight, so the comparison shows
  // what the highlight adds.
  const glm::ivec3 lit = Render().at(80, 48);
  EXPECT_GT(lit.x, c.x + 40);
}

TEST_F(RenderGl, GlassLetsWhatIsBehindItShowThrough) {
  camera->transform()->SetPosition({0, 0.5f, -3});
  camera->transform()->SetEulerAngles({0, 0, 0});
  SceneObject* pane = AddProp("Pane", "cube", {0, 0.5f, -1.5f}, {0.8f, 0.9f, 1, 0.3f});
  pane->transform()->SetLocalScale({2, 2, 0.02f});
  pane->Get<Model>()->material.texture = "glass";
  const glm::ivec3 through = Render().at(80, 48);
  EXPECT_GT(through.x, through.y + 30) << "the red cube behind shows";
  // The colour keeps its alpha of 0.3. Being see-through is decided by the texture, so the same
  // pane turns opaque.
  pane->Get<Model>()->material.texture = "plastic";
  const glm::ivec3 opaque = Render().at(80, 48);
  EXPECT_LT(std::abs(opaque.x - opaque.z), 60) << "a plastic pane hides it";
}

TEST_F(RenderGl, PropsGetContactShadeOnWhatTheyStandOn) {
  ground->Get<Model>()->castShadows = false;
  // Cast shadows would darken the same strip of ground and hide what the contact shade does.
  Light::Sun()->shadows = LightShadows::None;  // only the contact shade darkens the ground
  camera->transform()->SetPosition({0, 5, -5});
  camera->transform()->SetEulerAngles({45, 0, 0});
  auto beside = [&](const Picture& p) {
    glm::vec3 s = camera->ViewportPoint({0.f, 0.f, -0.62f});  // just before the cube's front
    int x = int(s.x * float(p.w)), y = p.h - 1 - int(s.y * float(p.h));
    return p.Brightness(x - 1, y - 1, x + 2, y + 2);
  };
  // Without a probe there is no ground to find and no disc is drawn, which gives the picture to
  // compare with.
  Renderer::SetGroundProbe(nullptr);
  const Picture plain = Render();
  EXPECT_EQ(Renderer::stats().contactDiscs, 0);
  // Stands in for a physics query against flat ground at height 0. It misses when the start is
  // below the ground or the ground is out of reach: from 0.5 m with a reach of 1 m it hits, from 3
  // m with the same reach it does not. The outputs are written on a hit.
  Renderer::SetGroundProbe([](const glm::vec3& from, float reach, glm::vec3& point, glm::vec3& normal) {
    if (from.y < 0.f || from.y - reach > 0.f) return false;
    point = {from.x, 0.f, from.z};
    normal = {0, 1, 0};
    return true;
  });
  const Picture shaded = Render();
  EXPECT_EQ(Renderer::stats().contactDiscs, 1) << "the cube; the 40 m ground is not a prop";
  EXPECT_LT(beside(shaded), beside(plain) - 8.f);
  cube->transform()->SetPosition({0, 3.f, 0});  // lifted well clear of the ground
  Render();
  EXPECT_EQ(Renderer::stats().contactDiscs, 0);
  // The probe is set on the renderer, not on the scene, and TearDown does not clear it by name, so
  // the test takes it back itself.
  Renderer::SetGroundProbe(nullptr);
}

TEST_F(RenderGl, SoftwareRasterizersDrawWithTheirLimits) {
  Render();
  const RenderStats& s = Renderer::stats();
  if (!Renderer::software()) GTEST_SKIP() << "a hardware renderer draws the level as it is";
  EXPECT_EQ(s.samples, 0);
  EXPECT_EQ(s.anisotropy, 1);
  EXPECT_EQ(s.shadowFilterTaps, 1);
  EXPECT_FALSE(s.bloom);
  EXPECT_FALSE(s.postProcess) << "the default level draws straight into the window";
  // Reached on software renderers alone, since the skip above ends the test elsewhere; the level
  // is put back below.
  GraphicsQuality::Set(2);
  Render();
  EXPECT_TRUE(Renderer::stats().edgeFilter) << "\"Medium\" smooths edges after the scene";
  GraphicsQuality::Set(4);
}

// GLSL is compiled by the driver at run time, so a broken variant shows up only when it is built.
// The first loops cover 17 tap counts * 2 * 2 = 68 lit shaders.
TEST_F(RenderGl, EveryVariantOfEveryShaderBuilds) {
  const bool gles = !epoxy_is_desktop_gl();
  for (int taps = 0; taps <= 16; ++taps)
    for (bool software : {false, true})
      for (bool transparent : {false, true}) {
        gl::GlProgram program;
        EXPECT_TRUE(program.Build("lit", gl::kLitVertex, gl::kLitFragment, true, gles,
                                  gl::LitShaderDefines({taps, software, transparent})))
            << taps << " taps" << (software ? ", software" : "") << (transparent ? ", see-through" : "");
      }
  // One number encodes three switches: post % 3 is the edge filter, the next factor of 2 bloom,
  // the last occlusion. So 8 means filter 2, no bloom and occlusion on, and 12 values cover every
  // mix.
  for (int post = 0; post < 12; ++post) {  // edge filter none, full or software's; bloom; occlusion
    gl::GlProgram program;
    EXPECT_TRUE(program.Build("post", gl::kPostVertex, gl::kPostFragment, false, gles,
                              Str("#define ANTIALIAS ", post % 3, "\n#define BLOOM ", (post / 3) & 1,
                                  "\n#define OCCLUSION ", post / 6, "\n")))
        << post;
  }
  const struct {
    const char *name, *vertex, *fragment;
    bool common;
  } others[] = {{"sky", gl::kSkyVertex, gl::kSkyFragment, true},
                {"sky dome", gl::kSkyDomeVertex, gl::kSkyDomeFragment, true},
                {"bloom", gl::kPostVertex, gl::kBloomFragment, false},
                {"occlusion", gl::kPostVertex, gl::kOcclusionFragment, false},
                {"contact", gl::kContactVertex, gl::kContactFragment, false},
                {"particles", gl::kParticleVertex, gl::kParticleFragment, true}};
  for (const auto& o : others) {
    gl::GlProgram program;
    EXPECT_TRUE(program.Build(o.name, o.vertex, o.fragment, o.common, gles)) << o.name;
  }
}

TEST_F(RenderGl, EveryQualityLevelRenders) {
  for (int level = 0; level < GraphicsQuality::count(); ++level) {
    SCOPED_TRACE(GraphicsQuality::level(level).name);
    GraphicsQuality::Set(level);
    Picture p = Render();
    glm::ivec3 sky = p.at(80, 2);
    EXPECT_GT(sky.z, sky.x + 20);
    // Level 0 has no shadow filter taps and the levels above it have at least one, on software
    // renderers too.
    EXPECT_EQ(Renderer::stats().shadowFilterTaps > 0, level > 0);
  }
  GraphicsQuality::Set(4);
}

}  // namespace
