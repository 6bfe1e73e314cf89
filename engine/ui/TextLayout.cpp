/*
 * Lays text out in two stages. Build first decodes the string and breaks it into pending lines
 * whose pens start at x = 0, then counts the lines to keep and shifts each to its aligned place,
 * since vertical alignment needs the height of the whole block. Byte offsets travel from Decode
 * into glyphs and lines, which is what lets CaretPosition map a text offset back to a point.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/ui/Font.h"

namespace engine {

std::vector<std::pair<int, int>> TextLayout::Decode(std::string_view s) {
  std::vector<std::pair<int, int>> out;
  for (size_t i = 0; i < s.size();) {
    const size_t start = i;
    char32_t cp = 0;
    if (!NextCodePoint(s, i, cp)) {
      cp = 0xFFFD;  // one for each byte that is not part of a well-formed sequence, as ValidUtf8 does
      // Resuming one byte on, wherever the failed decode left `i`, keeps the loop moving and lets
      // the next byte start a sequence of its own.
      i = start + 1;
    }
    out.emplace_back(int(cp), int(start));
  }
  return out;
}

namespace {

struct Pending {
  std::vector<LaidGlyph> glyphs;
  int begin = 0, end = 0;
};

// Trailing spaces do not count, so spaces left behind at a wrap do not shift centred or
// right-aligned lines. With advances of 10, "ab " measures 20.
float InkWidth(const std::vector<LaidGlyph>& g) {
  for (size_t i = g.size(); i-- > 0;)
    if (g[i].codepoint != ' ') return g[i].pen.x + g[i].advance;
  return 0.f;
}

}  // namespace

TextLayoutResult TextLayout::Build(const Font& font, std::string_view text, const TextLayoutSettings& st) {
  TextLayoutResult r;
  const float px = st.pixel_size;
  const float ascent = font.Ascent(px), descent = font.Descent(px);
  r.line_height = (ascent + descent + font.LineGap(px)) * st.line_spacing;
  const float max_width = st.extent.x;
  const bool wrap = st.wrap && max_width > 0.f;

  std::vector<Pending> lines;
  auto chars = Decode(text);
  Pending line;
  float x = 0.f;
  int prev = 0;
  int last_space = -1;  // index in line.glyphs of the last space
  // Clearing `prev` along with `x` keeps kerning from reaching across a line break.
  auto finish = [&](int end_byte) {
    line.end = end_byte;
    lines.push_back(std::move(line));
    line = Pending{};
    line.begin = end_byte;
    x = 0.f;
    prev = 0;
    last_space = -1;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    auto [cp, byte] = chars[i];
    if (cp == '\n') {
      finish(byte);
      // The newline belongs to neither line: "ab\ncd" gives byte ranges 0 to 2 and 3 to 5.
      line.begin = byte + 1;
      continue;
    }
    if (cp == '\r') continue;
    if (cp == '\t') cp = ' ';
    float advance = font.Advance(cp, px);
    float kern = prev ? font.Kerning(prev, cp, px) : 0.f;
    // Spaces may hang past the edge, and a glyph too wide for the rectangle still gets a line
    // because an empty line never breaks. With advances of 10, no kerning and width 50, "ab cdef"
    // overflows at 'e': "cd" is carried to x = 0 and 10, and 'e' lands at 20.
    if (wrap && cp != ' ' && !line.glyphs.empty() && x + kern + advance > max_width + 0.01f) {
      if (last_space >= 0) {
        // Carry the word after the last space to a new line; the spaces stay behind.
        std::vector<LaidGlyph> carry(line.glyphs.begin() + last_space + 1, line.glyphs.end());
        line.glyphs.resize(last_space + 1);
        int carry_begin = carry.empty() ? byte : carry.front().byte;
        finish(carry_begin);
        for (LaidGlyph g : carry) {
          if (prev) x += font.Kerning(prev, g.codepoint, px);
          g.pen.x = x;
          x += g.advance;
          prev = g.codepoint;
          line.glyphs.push_back(g);
        }
        kern = font.Kerning(prev, cp, px);
      } else {
        finish(byte);
        kern = 0.f;
      }
    }
    x += kern;
    LaidGlyph g;
    g.codepoint = cp;
    g.byte = byte;
    g.pen = {x, 0.f};
    g.advance = advance;
    if (cp == ' ') last_space = int(line.glyphs.size());
    line.glyphs.push_back(g);
    x += advance;
    prev = cp;
  }
  // Runs even for empty text, so there is at least one line and `n - 1` below is not negative.
  finish(int(text.size()));

  const int n = int(lines.size());
  const float total = (n - 1) * r.line_height + ascent + descent;
  float widest = 0.f;
  for (auto& l : lines) widest = std::max(widest, InkWidth(l.glyphs));
  r.size = {widest, total};
  r.fits = total <= st.extent.y + 0.5f && (wrap || widest <= max_width + 0.5f);

  int kept = n;
  // With ascent 8, descent 2 and line height 12, three lines need 10, 22 and 34 pixels; a height
  // of 30 keeps two.
  if (!st.vertical_overflow) {
    kept = 0;
    while (kept < n && kept * r.line_height + ascent + descent <= st.extent.y + 0.5f) ++kept;
  }
  const float shown_height = kept > 0 ? (kept - 1) * r.line_height + ascent + descent : 0.f;
  glm::vec2 a = AnchorFraction(st.alignment);
  // `a.y` is 1 at the top, so top alignment takes none of the spare height and bottom takes it
  // all. Overflowing text makes the spare negative, and centred text then spills out both ways.
  const float top = (st.extent.y - (st.vertical_overflow ? total : shown_height)) * (1.f - a.y);
  for (int i = 0; i < kept; ++i) {
    Pending& l = lines[i];
    LaidLine out;
    out.baseline = top + ascent + i * r.line_height;
    out.width = InkWidth(l.glyphs);
    out.x = (max_width - out.width) * a.x;
    out.begin = l.begin;
    out.end = l.end;
    out.first = int(r.glyphs.size());
    out.count = int(l.glyphs.size());
    for (LaidGlyph g : l.glyphs) {
      g.pen = {out.x + g.pen.x, out.baseline};
      r.glyphs.push_back(g);
    }
    r.lines.push_back(out);
  }
  return r;
}

glm::vec2 TextLayoutResult::CaretPosition(int byte, int& line) const {
  line = 0;
  if (lines.empty()) return {0.f, 0.f};
  for (size_t i = 0; i < lines.size(); ++i) {
    const LaidLine& l = lines[i];
    bool last = i + 1 == lines.size();
    // An offset shared by two wrapped lines stays at the end of the earlier one; offsets past the
    // last kept line fall to that line.
    if (byte > l.end && !last) continue;
    line = int(i);
    for (int k = l.first; k < l.first + l.count; ++k)
      if (glyphs[k].byte >= byte) return {glyphs[k].pen.x, l.baseline};
    if (l.count == 0) return {l.x, l.baseline};
    const LaidGlyph& g = glyphs[l.first + l.count - 1];
    return {g.pen.x + g.advance, l.baseline};
  }
  return {0.f, 0.f};
}

}  // namespace engine
