/*
 * Checks text layout at two levels. The TextLayoutTest cases call TextLayout::Build directly
 * through Lay at a fixed 20-pixel size and inspect lines, widths, baselines and caret positions.
 * The TextDrawTest cases put Text and Image elements on the fixture's canvas, run a frame, and
 * then read the quads waiting in UiBatch or the size the text chose. Properties must therefore be
 * set before Frames(1).
 */
#include <gtest/gtest.h>

#include "engine/render/UiBatch.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/ui/UiFixture.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Get(false);
    // A fatal failure in SetUp keeps gtest from running the test body, so Lay can dereference the
    // font freely.
    ASSERT_NE(font, nullptr);
  }
  TextLayoutResult Lay(std::string_view text, glm::vec2 extent, Align a = Align::TopLeft, bool wrap = true,
                       bool overflow = false) {
    TextLayoutSettings s;
    s.pixel_size = 20;
    s.extent = extent;
    s.alignment = a;
    s.wrap = wrap;
    s.vertical_overflow = overflow;
    return TextLayout::Build(*font, text, s);
  }
  // Rebuilds each line from its glyphs' byte offsets, so text must be the same string that was
  // laid out. It takes one byte per glyph, which holds for ASCII only. Trailing spaces are
  // dropped, so the result doesn't depend on whether a line keeps the space it broke at.
  static std::vector<std::string> LineTexts(std::string_view text, const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const LaidLine& l : r.lines) {
      std::string s;
      for (int i = l.first; i < l.first + l.count; ++i) {
        const LaidGlyph& g = r.glyphs[i];
        s += std::string(text.substr(size_t(g.byte), 1));
      }
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
  Font* font = nullptr;
};

TEST_F(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndKeepsNewlines) {
  // Six letters fit and a seventh doesn't. "mmm mmm" also needs its space to fit in the remaining
  // half letter.
  const float w = font->Advance('m', 20) * 6.5f;  // about six letters a line
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"mmm mmm mmm", {"mmm mmm", "mmm"}},
      {"mmmmmmmmmm", {"mmmmmm", "mmmm"}},
      {"mm\nmm", {"mm", "mm"}},
      {"", {""}},
  };
  for (const Case& c : cases) {
    auto r = Lay(c.text, {w, 1000});
    EXPECT_EQ(LineTexts(c.text, r), c.lines) << c.text;
    for (const LaidLine& l : r.lines) EXPECT_LE(l.width, w + 0.01f) << c.text;
  }
  // Without wrapping the line runs on and does not fit.
  auto r = Lay("mmm mmm mmm", {w, 1000}, Align::TopLeft, false);
  EXPECT_EQ(r.lines.size(), 1u);
  EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutTest, AlignsLinesAndDropsThoseBelowTheRectangle) {
  auto centre = Lay("mm", {200, 100}, Align::Center);
  ASSERT_EQ(centre.lines.size(), 1u);
  // The middle of the line must fall at 200 / 2 = 100.
  EXPECT_NEAR(centre.lines[0].x + centre.lines[0].width * 0.5f, 100.f, 0.01f);
  float text_height = font->Ascent(20) + font->Descent(20);
  // Baseline minus ascent is the top of the line, measured down from the top of the rectangle;
  // half of the spare height lies above it.
  EXPECT_NEAR(centre.lines[0].baseline - font->Ascent(20), (100.f - text_height) * 0.5f, 0.01f);
  auto right = Lay("mm", {200, 100}, Align::BottomRight);
  EXPECT_NEAR(right.lines[0].x + right.lines[0].width, 200.f, 0.01f);

  // Room for 2.2 lines holds two whole ones, and the third and fourth are dropped.
  auto cut = Lay("a\nb\nc\nd", {200, centre.line_height * 2.2f});
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_FALSE(cut.fits);
  auto all = Lay("a\nb\nc\nd", {200, centre.line_height * 2.2f}, Align::TopLeft, true, true);
  EXPECT_EQ(all.lines.size(), 4u);
}

TEST_F(TextLayoutTest, CaretSitsAfterTheCharacterBeforeIt) {
  auto r = Lay("ab", {200, 100});
  // Starts at an impossible value, so the last check proves that CaretPosition filled it in.
  int line = -1;
  EXPECT_NEAR(r.CaretPosition(0, line).x, 0.f, 1e-4);
  EXPECT_NEAR(r.CaretPosition(2, line).x, r.lines[0].width, 1e-4);
  EXPECT_EQ(line, 0);
}

class TextDrawTest : public testing_support::UiFixture {};

TEST_F(TextDrawTest, GlyphsAreDrawnAtWholePixelsOfTheScaledSize) {
  canvas->Get<Canvas>()->scaleFactor = 1.5f;
  auto* t = Element("Label", {10, 10, 300, 60})->scene_object()->Add<Text>();
  t->text = "Hi";
  t->fontSize = 20;
  Frames(1);
  const auto& quads = UiBatch::Pending();
  ASSERT_EQ(quads.size(), 2u);
  // rect holds x, y, width and height, while uv holds two corners, so the uv differences times the
  // atlas size give texels.
  for (const UiQuad& q : quads) {
    EXPECT_EQ(q.rect.x, std::round(q.rect.x));
    EXPECT_EQ(q.rect.y, std::round(q.rect.y));
    // One atlas texel per screen pixel: the quad's size matches its texture rectangle.
    glm::ivec2 atlas = TextureStore::Size(q.texture);
    EXPECT_NEAR((q.uv.z - q.uv.x) * atlas.x, q.rect.z, 1e-3);
    EXPECT_NEAR((q.uv.w - q.uv.y) * atlas.y, q.rect.w, 1e-3);
  }
  // The "H" is about 0.73 em tall at 30 pixels per em.
  EXPECT_NEAR(quads[0].rect.w, 22.f, 1.5f);
}

TEST_F(TextDrawTest, BestFitPicksTheLargestSizeThatFits) {
  auto* t = Element("Label", {0, 0, 120, 30})->scene_object()->Add<Text>();
  t->text = "A long caption here";
  t->bestFit = true;
  t->minFontSize = 6;
  t->maxFontSize = 40;
  Frames(1);
  float chosen = t->drawn_font_size();
  EXPECT_LT(chosen, 30.f);
  EXPECT_GE(chosen, 6.f);
  float f;
  EXPECT_TRUE(t->Layout({120, 30}, 1.f, f).fits);
  // Equal limits leave best fit a single size, the next whole one above the chosen: 14 would force
  // 15. Its failure to fit shows that nothing larger was passed over.
  t->minFontSize = t->maxFontSize = int(chosen) + 1;
  EXPECT_FALSE(t->Layout({120, 30}, 1.f, f).fits);
}

TEST_F(TextDrawTest, SlicedImageCornersKeepTheirSize) {
  for (glm::vec2 size : {glm::vec2(100, 60), glm::vec2(300, 200)}) {
    Image* img = ImageAt("Panel", {0, 0, size.x, size.y});
    img->sprite = "rounded";
    img->type = ImageType::NineSlice;
    Frames(1);
    const auto& quads = UiBatch::Pending();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].rect, glm::vec4(0, 0, 13, 13));  // 26 texels at 2 texels a unit
    // The last quad is the opposite corner: for 100 × 60 it starts at (87, 47).
    EXPECT_EQ(quads[8].rect, glm::vec4(size.x - 13, size.y - 13, 13, 13));
    // Removes this panel before the next round, which expects nine quads from its own panel alone.
    World::Destroy(img->scene_object());
    Frames(1);
  }
}

}  // namespace
