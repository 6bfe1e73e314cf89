#pragma once
// Places the glyphs of a text in a rectangle: lines broken at '\n' and, when wrapping, at spaces
// (or inside a word too long for a line), aligned by a Align, the lines that do not fit dropped
// unless vertical overflow is allowed. Pure arithmetic on font metrics: no textures, no GL.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

class Font;

struct TextLayoutSettings {
  /// Pixels per em.
  float pixel_size = 14.f;
  /// The rectangle's size in pixels.
  glm::vec2 extent{0.f};
  Align alignment = Align::TopLeft;
  /// Break lines wider than the rectangle.
  bool wrap = true;
  /// Keep lines below the rectangle's bottom.
  bool vertical_overflow = false;
  /// Multiplies the distance between baselines.
  float line_spacing = 1.f;
};

struct LaidGlyph {
  int codepoint = 0;
  /// Byte offset of the character in the text.
  int byte = 0;
  /// The pen on the baseline, pixels from the rectangle's top-left corner (y down).
  glm::vec2 pen{0.f};
  float advance = 0.f;
};

struct LaidLine {
  /// Baseline, pixels down from the rectangle's top.
  float baseline = 0.f;
  /// Left end and width of the line's ink advance, pixels.
  float x = 0.f, width = 0.f;
  /// Byte range of the text on this line.
  int begin = 0, end = 0;
  /// Index of the first glyph and how many.
  int first = 0, count = 0;
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  /// Width of the widest line and height of all lines (kept or not), pixels.
  glm::vec2 size{0.f};
  /// Whether every line fits the rectangle (no line wider without wrapping, none below it).
  bool fits = true;
  float line_height = 0.f;

  /// The caret's x (from the rectangle's left) and line for a byte offset into the text.
  glm::vec2 CaretPosition(int byte, int& line) const;
};

class TextLayout {
 public:
  static TextLayoutResult Build(const Font& font, std::string_view text, const TextLayoutSettings& settings);
  /// Decodes UTF-8 into code points with their byte offsets; each byte that is not part of a
  /// well-formed sequence reads as U+FFFD.
  static std::vector<std::pair<int, int>> Decode(std::string_view text);
};

}  // namespace engine
