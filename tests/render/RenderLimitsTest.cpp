// The renderer's CPU-side decisions: what a quality level becomes on a device, which boxes a view
// keeps, the shadow filter fixed in the shader text, and how material mipmaps are averaged.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/host/GraphicsQuality.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/internal/DeviceLimits.h"
#include "engine/render/internal/Frustum.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"
#include "engine/render/internal/TextureBaker.h"
#include "tests/support/LogLines.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::gl;

TEST(RenderLimits, AnisotropyRisesWithTheQualityLevels) {
  EXPECT_EQ(GraphicsQuality::level(0).anisotropicFiltering, 1);  // "Very Low" filters plainly
  // Starts at 1 because each level is compared with the one below it. Equal neighbours are
  // allowed; a drop is not.
  for (int i = 1; i < GraphicsQuality::count(); ++i)
    EXPECT_GE(GraphicsQuality::level(i).anisotropicFiltering,
              GraphicsQuality::level(i - 1).anisotropicFiltering);
  EXPECT_GE(GraphicsQuality::level(4).anisotropicFiltering, 8);  // the default level
}

TEST(RenderLimits, SoftwareRasterizersDrawEveryLevelWithLess) {
  // The device reports 8 samples and an anisotropy of 16, so the zeros and ones expected below
  // come from its being a software renderer and not from a missing ability.
  const DeviceLimits software{true, 8, 16.f};
  for (int i = 0; i < GraphicsQuality::count(); ++i) {
    const QualityLevel& level = GraphicsQuality::level(i);
    SCOPED_TRACE(level.name);
    const AppliedQuality a = ApplyLimits(software, level);
    EXPECT_EQ(a.samples, 0);
    EXPECT_EQ(a.anisotropy, 1);
    // The software figures are ceilings, not replacements: a level that asks for fewer taps or a
    // smaller map keeps its own number.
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
  // Each case pairs a device, given as software flag, most samples and most anisotropy, with what
  // is left of the level's 4 samples and anisotropy of 8. The second case gives min(4, 2) = 2 and
  // min(8, 4) = 4.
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
    // Taps and shadow resolution are not tied to these device limits, so hardware gets them as the
    // level has them.
    EXPECT_EQ(a.shadow_taps, 12);
    EXPECT_EQ(a.shadow_resolution, 4096);
  }
}

TEST(RenderLimits, SoftwareRenderersAreKnownByName) {
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("softpipe"));
  EXPECT_TRUE(DeviceLimits::IsSoftwareRenderer("Google SwiftShader"));
  // A hardware driver may name LLVM as its shader compiler, so that word alone must not mark a
  // renderer as software.
  EXPECT_FALSE(DeviceLimits::IsSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
  EXPECT_FALSE(DeviceLimits::IsSoftwareRenderer(""));
}

// Checks the culling test from both sides: a box wrongly dropped would vanish from a picture or
// lose its shadow, while one wrongly kept costs a needless draw.
TEST(RenderLimits, FrustumKeepsBoxesThatTouchItsVolume) {
  // A sun looking straight down on a 20 m square around the origin, 50 m deep.
  const glm::mat4 sun = glm::ortho(-10.f, 10.f, -10.f, 10.f, 0.f, 50.f) *
                        glm::lookAt(glm::vec3(0, 40, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  // A square perspective view from the origin along -z, with 60 degrees in view and depths from
  // 0.1 to 100, so a box around z = -150 is past the far plane.
  const glm::mat4 eye = glm::perspective(glm::radians(60.f), 1.f, 0.1f, 100.f) *
                        glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  // Boxes are a centre and half sizes. The one at x = 10.5 spans 9.5..11.5 and crosses the side at
  // 10; the one at 14 starts at 13. The sun's depth runs from height 40 down to -10, which leaves
  // out the boxes at 45 and -15. The wide flat box has its centre and all its corners outside, yet
  // reaches in from z = 9, so testing corners alone would lose it.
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
    // The array of sample offsets is written for two taps or more; with none or one there is
    // nothing to spread.
    const bool offsets = d.find("kShadowTaps[" + std::to_string(taps) + "]") != std::string::npos;
    EXPECT_EQ(offsets, taps > 1) << d;
  }
  // Too high a count is cut to 16, not refused. The line break in the search text makes sure the
  // number ends there.
  EXPECT_NE(LitShaderDefines({99, false, false}).find("SHADOW_TAPS 16\n"), std::string::npos);
  // The tap loop has to run its fixed count without leaving early. This searches the raw text, so
  // the word may not appear in the shader's comments either.
  EXPECT_EQ(std::string(kLitFragment).find("break"), std::string::npos);
}

TEST(RenderLimits, MipmapsAverageInLinearLightAndRunDownToOneTexel) {
  // Black and white columns: the mean light is half, which sRGB encodes near 188, not 128.
  const int size = 4;
  std::vector<uint8_t> px(size * size * 4, 255);
  // Blackens columns 0 and 2 and leaves alpha at 255, so half of the 16 texels are black.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; x += 2) px[(y * size + x) * 4] = px[(y * size + x) * 4 + 1] = px[(y * size + x) * 4 + 2] = 0;
  px[3] = 0;  // top left texel transparent
  // A side of 4 gives levels of 4, 2 and 1 texels, three in all. The sizes are asserted fatally
  // because the checks after them index into the last level.
  const auto levels = MipChain(px, size);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1].size(), 2u * 2 * 4);
  ASSERT_EQ(levels[2].size(), 4u);
  EXPECT_NEAR(levels[2][0], 188, 2);
  // 255 * 15 / 16 = 239. Run through the sRGB curve like the colours, alpha would come out higher.
  EXPECT_NEAR(levels[2][3], 239, 1);  // alpha averages plainly: 15 of 16 texels opaque
  // Level 0 comes out bottom row first: the transparent texel is now on the last row.
  EXPECT_EQ(levels[0][(size - 1) * size * 4 + 3], 0);
  // The first row now holds what was the bottom row of the input, where the alpha was left opaque.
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
    // Halving down to one texel takes log2(size) + 1 levels, so a side of 256 has 9. The normal
    // map has to have as many as the colour.
    EXPECT_EQ(int(t.levels.size()), int(std::log2(size)) + 1) << name;
    EXPECT_EQ(t.normal_levels.size(), t.levels.size()) << name;
    EXPECT_EQ(t.levels.back().size(), 4u) << name;
  }
  // The loop above has already taken this texture, and a second request must still return a full
  // one rather than an empty result.
  EXPECT_EQ(baker.Take("grid").size, 512);  // taken twice: made again
  // No generator has this name; the answer is a texture of size 0, not a failure.
  EXPECT_EQ(baker.Take("marble").size, 0);
}

TEST(RenderLimits, TheEdgeFilterAndBloomWhereTheDeviceAffordsThem) {
  const DeviceLimits software{true, 8, 16.f}, hardware{false, 8, 16.f};
  for (int i = 0; i < GraphicsQuality::count(); ++i) {
    const QualityLevel& level = GraphicsQuality::level(i);
    SCOPED_TRACE(level.name);
    const AppliedQuality soft = ApplyLimits(software, level), hard = ApplyLimits(hardware, level);
    // Software renderers lose multisampling too, but they keep the level's own choice of edge
    // filter. The filter as a substitute for samples, checked at the end, is for hardware.
    EXPECT_EQ(soft.edge_filter, level.edgeFilter);
    EXPECT_FALSE(soft.bloom) << "bloom is for graphics hardware";
    EXPECT_FALSE(soft.ambient_occlusion) << "and so is screen-space occlusion";
    EXPECT_EQ(hard.ambient_occlusion, level.ambientOcclusion);
    EXPECT_EQ(hard.edge_filter, level.edgeFilter);
    EXPECT_EQ(hard.bloom, level.bloom);
  }
  EXPECT_FALSE(ApplyLimits(software, GraphicsQuality::level(0)).edge_filter) << "\"Very Low\" draws plainly";
  EXPECT_TRUE(ApplyLimits(software, GraphicsQuality::level(2)).edge_filter) << "\"Medium\" smooths edges";
  // Hardware without multisampling gets the filter where the level wanted samples.
  EXPECT_TRUE(ApplyLimits(DeviceLimits{false, 0, 1.f}, GraphicsQuality::level(4)).edge_filter);
}

TEST(RenderLimits, EveryMaterialTextureHasAColourAReliefAndAWayToLie) {
  for (std::string_view name : ProceduralTextures::Names()) {
    SCOPED_TRACE(std::string(name));
    const std::vector<uint8_t> colour = ProceduralTextures::Generate(name, 64);
    // The same picture with a height in the alpha channel, where the plain version has 255. The
    // red channel is compared below to show that asking for the relief leaves the colour as it
    // was.
    const std::vector<uint8_t> relief = ProceduralTextures::GenerateWithRelief(name, 64);
    ASSERT_EQ(colour.size(), 64u * 64 * 4);
    ASSERT_EQ(relief.size(), colour.size());
    // The extremes start the wrong way round, so the first texel sets both. A flat relief would
    // leave them equal and fail the check after the loop.
    int lowest = 255, highest = 0;
    for (size_t i = 0; i < colour.size(); i += 4) {
      EXPECT_EQ(colour[i + 3], 255);
      EXPECT_EQ(colour[i], relief[i]);
      lowest = std::min<int>(lowest, relief[i + 3]);
      highest = std::max<int>(highest, relief[i + 3]);
    }
    EXPECT_GT(highest, lowest) << "a relief for the normal map";
    // Sizes that are tiny or no power of two must also give a complete picture, for instance 3 * 3
    // * 4 = 36 bytes.
    for (int tiny : {1, 3, 16}) EXPECT_EQ(ProceduralTextures::Generate(name, tiny).size(), size_t(tiny * tiny * 4));
    EXPECT_TRUE(Material::IsKnownTexture(std::string(name)));
  }
  // Ground and structures tile in metres; props follow their meshes.
  EXPECT_EQ(ProceduralTextures::TileMetres("grid"), 1.f);
  EXPECT_GT(ProceduralTextures::TileMetres("concrete"), 0.f);
  // Zero means that the texture is not laid out in metres. An unknown name answers zero as well,
  // so this value does not tell whether a texture exists.
  EXPECT_EQ(ProceduralTextures::TileMetres("wood"), 0.f);
  EXPECT_EQ(ProceduralTextures::TileMetres("marble"), 0.f);
  EXPECT_TRUE(ProceduralTextures::IsTransparent("glass"));
  EXPECT_FALSE(ProceduralTextures::IsTransparent("plastic"));
  EXPECT_TRUE(ProceduralTextures::Generate("marble", 64).empty());
}

TEST(RenderLimits, ReliefNormalsLeanAwayFromTheHigherSide) {
  // A relief rising to the right (x) on a flat field: the normal leans left, up stays up.
  const int size = 64;
  std::vector<uint8_t> px(size * size * 4, 255);
  // The height sits in the alpha channel: 100 in columns 0 to 31 and 160 from 32 on, so the one
  // step inside the picture is between columns 31 and 32.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) px[(y * size + x) * 4 + 3] = uint8_t(x < 32 ? 100 : 160);
  const std::vector<uint8_t> n = ReliefNormals(px, size);
  // Normals are stored with 128 as zero. In column 31 the ground rises to the right, so x falls
  // below 128, while y stays there because the rows are alike.
  const uint8_t* at_step = &n[(2 * size + 31) * 4];  // beside the step up
  EXPECT_LT(at_step[0], 120);
  EXPECT_NEAR(at_step[1], 128, 1);
  // Column 1 has equal heights on both sides and keeps off the picture's edge. Its normal points
  // straight out, with z near 255.
  const uint8_t* flat = &n[(2 * size + 1) * 4];
  EXPECT_NEAR(flat[0], 128, 1);
  EXPECT_NEAR(flat[1], 128, 1);
  EXPECT_GT(flat[2], 250);
}

TEST(RenderLimits, TheTextureCacheIsReadBackAndADamagedOneIsMadeAgain) {
  const std::filesystem::path folder = testing_support::FreshTempDir("texture-cache");
  // The first call finds an empty folder, so it makes the texture and leaves the file that the
  // second call reads.
  const BakedTexture made = TextureBaker::Bake("concrete", folder.string());
  const std::filesystem::path file = folder / "concrete-256.tex";
  ASSERT_TRUE(std::filesystem::exists(file));
  // Clearing the log first ties the count below to the one call in between. Without a warning, the
  // equal levels come from an accepted file and not from a silent second making.
  Log::ClearRecent();
  const BakedTexture read = TextureBaker::Bake("concrete", folder.string());
  EXPECT_EQ(read.levels, made.levels);
  EXPECT_EQ(read.normal_levels, made.normal_levels);
  EXPECT_EQ(testing_support::LogMentions("texture cache", "warning"), 0);

  const auto size = std::filesystem::file_size(file);
  // Ways to spoil the file, each working on it in place. They share file and size by reference and
  // run inside this test.
  struct Damage {
    const char* what;
    std::function<void()> apply;
  } damages[] = {
      {"a flipped byte", [&] {
         // Opening for both reading and writing keeps the existing bytes, so a single one changes.
         // Opening for writing alone would empty the file first.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(std::streamoff(size / 2));
         f.put('\x5a');
       }},
      {"cut short", [&] { std::filesystem::resize_file(file, size / 3); }},
      {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
      {"another size", [&] {
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(8);
         f.put('\x01');
       }},
      {"made by another generator", [&] {
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(12);
         f.put('\x01');
       }},
  };
  // Each round ends with the file written again whole, so the next damage starts from a good file
  // and the order of the cases does not matter.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.apply();
    Log::ClearRecent();
    const BakedTexture again = TextureBaker::Bake("concrete", folder.string());
    EXPECT_EQ(again.levels, made.levels);
    EXPECT_EQ(again.normal_levels, made.normal_levels);
    // Exactly one warning: the damage has to be noticed, and reported once.
    EXPECT_EQ(testing_support::LogMentions("texture cache", "warning"), 1);
    EXPECT_EQ(std::filesystem::file_size(file), size) << "written again whole";
  }
  // A cache folder that cannot be made costs only the cache.
  std::ofstream(folder / "blocked");
  // "blocked" is a plain file, so no folder can be made beneath it. The texture must still come
  // back at its full size of 256.
  EXPECT_EQ(TextureBaker::Bake("wood", (folder / "blocked" / "in").string()).size, 256);
}
