// The renderer's CPU-side decisions: what a quality level becomes on a device, which boxes a view
// keeps, the shadow filter fixed in the shader text, and how material mipmaps are averaged.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/GraphicsQuality.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/internal/DeviceLimits.h"
#include "engine/render/internal/Frustum.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextureBaker.h"

using namespace engine;
using namespace engine::gl;

TEST(RenderLimits, AnisotropyRisesWithTheQualityLevels) {
  EXPECT_EQ(GraphicsQuality::level(0).anisotropicFiltering, 1);  // "Very Low" filters plainly
  for (int i = 1; i < GraphicsQuality::count(); ++i)
    EXPECT_GE(GraphicsQuality::level(i).anisotropicFiltering,
              GraphicsQuality::level(i - 1).anisotropicFiltering);
  EXPECT_GE(GraphicsQuality::level(4).anisotropicFiltering, 8);  // the default level
}

TEST(RenderLimits, SoftwareRasterizersDrawEveryLevelWithLess) {
  const DeviceLimits software{true, 8, 16.f};
  for (int i = 0; i < GraphicsQuality::count(); ++i) {
    const QualityLevel& level = GraphicsQuality::level(i);
    SCOPED_TRACE(level.name);
    const AppliedQuality a = ApplyLimits(software, level);
    EXPECT_EQ(a.samples, 0);
    EXPECT_EQ(a.anisotropy, 1);
    EXPECT_EQ(a.shadow_taps, std::min(level.shadowFilterTaps, kSoftwareShadowTaps));
    EXPECT_EQ(a.shadow_resolution, std::min(level.shadowResolution, kSoftwareShadowResolution));
  }
}

TEST(RenderLimits, HardwareGetsTheLevelWithinTheDevicesLimits) {
  QualityLevel level;
  level.antiAliasing = 4;
  level.anisotropicFiltering = 8;
  level.shadowFilterTaps = 12;
  level.shadowResolution = 4096;
  struct Case {
    DeviceLimits device;
    int samples, anisotropy;
  } cases[] = {
      {{false, 8, 16.f}, 4, 8},  // everything fits
      {{false, 2, 4.f}, 2, 4},   // clamped to what the device has
      {{false, 0, 1.f}, 0, 1},   // no multisampling, no anisotropy
      {{false, 1, 16.f}, 0, 8},  // one sample is no multisampling
  };
  for (const Case& c : cases) {
    const AppliedQuality a = ApplyLimits(c.device, level);
    EXPECT_EQ(a.samples, c.samples);
    EXPECT_EQ(a.anisotropy, c.anisotropy);
    EXPECT_EQ(a.shadow_taps, 12);
    EXPECT_EQ(a.shadow_resolution, 4096);
  }
}

TEST(RenderLimits, SoftwareRenderersAreKnownByName) {
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("softpipe"));
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("Google SwiftShader"));
  EXPECT_FALSE(DeviceLimits::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
  EXPECT_FALSE(DeviceLimits::IsSoftwareRenderer(""));
}

TEST(RenderLimits, FrustumKeepsBoxesThatTouchItsVolume) {
  // A sun looking straight down on a 20 m square around the origin, 50 m deep.
  const glm::mat4 sun = glm::ortho(-10.f, 10.f, -10.f, 10.f, 0.f, 50.f) *
                        glm::lookAt(glm::vec3(0, 40, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  const glm::mat4 eye = glm::perspective(glm::radians(60.f), 1.f, 0.1f, 100.f) *
                        glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  struct Case {
    const char* what;
    const glm::mat4* view;
    Bounds box;
    bool kept;
  } cases[] = {
      {"inside", &sun, {{0, 0, 0}, {1, 1, 1}}, true},
      {"straddling a side", &sun, {{10.5f, 0, 0}, {1, 1, 1}}, true},
      {"beside", &sun, {{14, 0, 0}, {1, 1, 1}}, false},
      {"above the sun's near plane", &sun, {{0, 45, 0}, {1, 1, 1}}, false},
      {"beyond the far plane", &sun, {{0, -15, 0}, {1, 1, 1}}, false},
      {"a wide flat box reaching in", &sun, {{0, 0, 30}, {40, 0.1f, 21}}, true},
      {"ahead of the eye", &eye, {{0, 0, -20}, {1, 1, 1}}, true},
      {"behind the eye", &eye, {{0, 0, 5}, {1, 1, 1}}, false},
      {"past the eye's far plane", &eye, {{0, 0, -150}, {1, 1, 1}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Frustum(*c.view).Intersects(c.box), c.kept) << c.what;
}

TEST(RenderLimits, ShadowTapsAreFixedInTheShaderText) {
  for (int taps : {0, 1, 4, 12, 16}) {
    const std::string d = LitShaderDefines({taps, false, false});
    EXPECT_NE(d.find("#define SHADOW_TAPS " + std::to_string(taps) + "\n"), std::string::npos) << d;
    const bool offsets = d.find("kShadowTaps[" + std::to_string(taps) + "]") != std::string::npos;
    EXPECT_EQ(offsets, taps > 1) << d;
  }
  EXPECT_NE(LitShaderDefines({99, false, false}).find("SHADOW_TAPS 16\n"), std::string::npos);
  EXPECT_EQ(std::string(kLitFragment).find("break"), std::string::npos);
}

TEST(RenderLimits, MipmapsAverageInLinearLightAndRunDownToOneTexel) {
  // Black and white columns: the mean light is half, which sRGB encodes near 188, not 128.
  const int size = 4;
  std::vector<uint8_t> px(size * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; x += 2) px[(y * size + x) * 4] = px[(y * size + x) * 4 + 1] = px[(y * size + x) * 4 + 2] = 0;
  px[3] = 0;  // top left texel transparent
  const auto levels = MipChain(px, size);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1].size(), 2u * 2 * 4);
  ASSERT_EQ(levels[2].size(), 4u);
  EXPECT_NEAR(levels[2][0], 188, 2);
  EXPECT_NEAR(levels[2][3], 239, 1);  // alpha averages plainly: 15 of 16 texels opaque
  // Level 0 comes out bottom row first: the transparent texel is now on the last row.
  EXPECT_EQ(levels[0][(size - 1) * size * 4 + 3], 0);
  EXPECT_EQ(levels[0][3], 255);
}

TEST(RenderLimits, TheBakerMakesEveryGeneratorsTextureWithItsMipmaps) {
  TextureBaker baker;
  baker.Start("");
  for (std::string_view n : ProceduralTextures::Names()) {
    const std::string name(n);
    const BakedTexture t = baker.Take(name);
    const int size = TextureBaker::SizeOf(name);
    EXPECT_EQ(t.size, size) << name;
    EXPECT_EQ(int(t.levels.size()), int(std::log2(size)) + 1) << name;
    EXPECT_EQ(t.normal_levels.size(), t.levels.size()) << name;
    EXPECT_EQ(t.levels.back().size(), 4u) << name;
  }
  EXPECT_EQ(baker.Take("grid").size, 512);  // taken twice: made again
  EXPECT_EQ(baker.Take("marble").size, 0);
}
