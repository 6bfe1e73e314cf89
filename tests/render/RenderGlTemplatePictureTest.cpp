// Pictures of templates drawn by the renderer (`sandbox --template-picture`): the object fills the
// middle of the picture, opaque, lit from above, with a transparent background around it; a missing
// template fails the command without stopping the other pictures.
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/render/ImageFile.h"
#include "tests/support/TempDir.h"

namespace {

int Sandbox(std::vector<std::string> args) {
  args.insert(args.begin(), "sandbox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return engine::RunFromCommandLine(int(argv.size()), argv.data());
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
};

TEST(RenderGlTemplatePicture, TheObjectFillsTheMiddleOnATransparentBackground) {
  const auto dir = testing_support::FreshTempDir("template_picture");
  const std::string box = (dir / "Box.png").string(), none = (dir / "NoSuchTemplate.png").string();
  EXPECT_EQ(Sandbox({"--template-picture", "NoSuchTemplate", none, "--template-picture", "Box", box, "--size", "64x64"}), 1)
      << "a missing template fails the command";
  EXPECT_FALSE(std::filesystem::exists(none));

  Picture p;
  ASSERT_TRUE(engine::ReadPng(box, p.w, p.h, p.px)) << "the other pictures are still drawn";
  ASSERT_EQ(p.w, 64);
  ASSERT_EQ(p.h, 64);
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(p.at(x, y)[3], 0) << x << ", " << y;
  EXPECT_EQ(p.at(32, 32)[3], 255) << "the box covers the middle";
  int opaque = 0, partial = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint8_t a = p.at(x, y)[3];
      opaque += a == 255;
      partial += a > 0 && a < 255;
    }
  EXPECT_GT(opaque, 64 * 64 / 3) << "framed to fill the picture";
  EXPECT_GT(partial, 20) << "smooth edges";
  auto brightness = [&](int x, int y) { return p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]; };
  int top = 0, side = 0;
  for (int y = 0; y < 64; ++y)  // the top face is the first opaque pixel down the middle column
    if (p.at(32, y)[3] == 255) {
      top = brightness(32, y + 2);
      break;
    }
  side = brightness(32, 50);
  EXPECT_GT(top, side) << "lit from above";
  EXPECT_GT(side, 30) << "the shaded side is not black";
}

}  // namespace
