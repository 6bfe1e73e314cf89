/*
 * Lays out a string, bakes its glyphs at the drawn pixel size and emits a quad for each visible
 * one. Populate keeps the layout and the baked glyphs between draws and redoes them only when
 * their inputs change. Layout makes the result for a given extent and scale, searching for a size
 * first when bestFit is on. The preferred sizes are measured separately, at one pixel per canvas
 * unit, and leave the kept layout alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Text::Reflect(Reflector<Text>& r) {
  ReflectDrawable(r);
  r.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("maxFontSize", &Text::maxFontSize)
      .Method("SetText", &Text::SetText);
}

Font* Text::font() const { return Font::Get(fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic); }

TextLayoutSettings Text::Settings(glm::vec2 extent_px, float pixel_size) const {
  TextLayoutSettings s;
  s.pixel_size = pixel_size;
  s.extent = extent_px;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.vertical_overflow = verticalOverflow == VerticalWrapMode::Overflow;
  s.line_spacing = lineSpacing;
  return s;
}

TextLayoutResult Text::Layout(glm::vec2 extent, float scale, float& font_size) const {
  Font* f = font();
  font_size = float(fontSize);
  if (!f) return {};
  glm::vec2 extent_px = extent * scale;
  // Whole pixels, and at least one, however small the scale.
  auto pixels = [scale](float size) { return std::max(1.f, std::round(size * scale)); };
  if (bestFit) {
    // A minimum above the maximum gives way to it, and no size goes below 1. If nothing fits, the
    // smallest size is used.
    int lo = std::max(1, std::min(minFontSize, maxFontSize)), hi = std::max(lo, maxFontSize);
    int best = lo;
    // Binary search: for 10..40 where 22 is the largest that fits, it tries 25, 17, 21, 23 and 22.
    // This relies on every size below a fitting one fitting too.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (TextLayout::Build(*f, text, Settings(extent_px, pixels(float(mid)))).fits) {
        best = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    font_size = float(best);
  }
  // Built again because the last size tried need not be the best one.
  return TextLayout::Build(*f, text, Settings(extent_px, pixels(font_size)));
}

void Text::Populate(const UiDrawContext& ctx) {
  Font* f = font();
  if (!f) return;
  const float scale = ctx.scale.y;
  // Holds every setting that Layout and Settings read; a new one that affects the layout must be
  // added here, or changes to it will not show.
  const Key key{
      ctx.rect.size(),       scale,   fontSize,    int(fontStyle), int(alignment), int(horizontalOverflow),
      int(verticalOverflow), bestFit, minFontSize, maxFontSize,    lineSpacing};
  if (!(key == key_) || text != laid_text_ || layout_.lines.empty()) {
    // The rectangle is in pixels and Layout expects canvas units; the floor avoids dividing by a
    // zero scale.
    layout_ = Layout(ctx.rect.size() / std::max(scale, 1e-6f), scale, drawn_size_);
    key_ = key;
    laid_text_ = text;
    // A new layout can have the same number of glyphs as the old, which the size check below would
    // not notice.
    baked_.clear();
  }
  // Must round as Layout does, so that the glyphs match the spacing they were laid out with.
  const int pixel_size = int(std::max(1.f, std::round(drawn_size_ * scale)));
  if (baked_.size() != layout_.glyphs.size() || baked_size_ != pixel_size) {
    baked_.clear();
    // baked_ runs parallel to layout_.glyphs; the quad loop uses one index for both.
    for (const LaidGlyph& lg : layout_.glyphs) baked_.push_back(&f->Bake(lg.codepoint, pixel_size));
    baked_size_ = pixel_size;
  }
  const glm::vec4 c = FinalColor(ctx);

  // An input field's caret stays in view: the text slides left when the caret passes the right edge.
  UiDrawContext local = ctx;
  float shift = 0.f;
  int caret_line = 0;
  glm::vec2 caret_at(0.f);
  if (caret >= 0) {
    caret_at = layout_.CaretPosition(caret, caret_line);
    const float margin = 2.f;
    // With a width of 100 and the caret at 130, scroll_ becomes 100 - 2 - 130 = -32, which puts
    // the caret at 98. If it then moves back to 20, the next line sets -20 and the caret sits at
    // the left edge.
    if (caret_at.x + scroll_ > ctx.rect.width - margin) scroll_ = ctx.rect.width - margin - caret_at.x;
    if (caret_at.x + scroll_ < 0.f) scroll_ = -caret_at.x;
    // The text never slides right of its normal start.
    scroll_ = std::min(0.f, scroll_);
    shift = scroll_;
    UiRect clip = ctx.rect;
    if (ctx.clip.z >= 0) clip = clip.Intersect({ctx.clip.x, ctx.clip.y, ctx.clip.z, ctx.clip.w});
    local.clip = {clip.x, clip.y, clip.width, clip.height};
  } else {
    scroll_ = 0.f;
  }

  // Origin and pens are rounded separately so glyphs stay on whole pixels.
  const float left = std::round(ctx.rect.x + shift), top = std::round(ctx.rect.y + ctx.rect.height);
  for (size_t i = 0; i < layout_.glyphs.size(); ++i) {
    const LaidGlyph& lg = layout_.glyphs[i];
    const Font::Glyph& g = *baked_[i];
    if (g.size.x <= 0) continue;
    UiQuad q;
    float x = left + std::round(lg.pen.x) + g.offset.x;
    // The layout measures down from the top, while screen y grows upwards.
    float y_top = top - (std::round(lg.pen.y) + g.offset.y);
    q.rect = {x, y_top - g.size.y, float(g.size.x), float(g.size.y)};
    q.uv = g.uv;
    q.color = c;
    q.texture = g.texture;
    local.Add(q);
  }
  // Blinks in real time, shown for the first half of each second.
  if (caret >= 0 && std::fmod(Time::unscaled_elapsed(), 1.0) < 0.5) {
    float ascent = f->Ascent(float(pixel_size)), descent = f->Descent(float(pixel_size));
    UiQuad q;
    float width = std::max(1.f, std::round(scale * 1.5f));
    q.rect = {left + std::round(caret_at.x), top - std::round(caret_at.y + descent), width,
              std::round(ascent + descent)};
    q.color = caretColor;
    // The caret bypasses FinalColor, so the inherited alpha is applied here.
    q.color.a *= ctx.alpha;
    local.Add(q);
  }
}

float Text::preferredWidth() const {
  Font* f = font();
  if (!f) return 0.f;
  // At a scale of 1 the pixels are canvas units, and the huge height keeps lines from being cut
  // off.
  TextLayoutSettings s = Settings({0.f, 1e9f}, float(fontSize));
  s.wrap = false;
  return TextLayout::Build(*f, text, s).size.x;
}

float Text::preferredHeight() const {
  Font* f = font();
  if (!f) return 0.f;
  glm::vec2 size = scene_object() ? RectLayout::Of(scene_object())->size() : glm::vec2(0.f);
  return TextLayout::Build(*f, text, Settings({size.x, 1e9f}, float(fontSize))).size.y;
}

glm::vec2 Text::PreferredSize(float width) const {
  Font* f = font();
  if (!f) return {0.f, 0.f};
  TextLayoutSettings s = Settings({width, 1e9f}, float(fontSize));
  float w = preferredWidth();
  // Without a usable width the height is that of the unwrapped text. The returned width is
  // unwrapped in either case.
  if (width <= 0.f) s.wrap = false;
  return {w, TextLayout::Build(*f, text, s).size.y};
}

ENGINE_REGISTER_COMPONENT(Text)

}  // namespace engine
