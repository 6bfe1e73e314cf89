#pragma once
// DejaVu Sans (regular and bold) through stb_truetype: float metrics for layout at any size, and
// glyphs baked on demand into atlas textures per whole pixel size, so text drawn at its exact
// screen size is crisp at any canvas scale.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureStore.h"

namespace engine {

class Font {
 public:
  struct Glyph {
    TextureId texture = 0;
    /// Top-left of the bitmap relative to the pen on the baseline, pixels (y down).
    glm::ivec2 offset{0};
    /// Bitmap size in pixels (zero for blanks).
    glm::ivec2 size{0};
    /// u0, v0, u1, v1 in the atlas (UiQuad form).
    glm::vec4 uv{0.f};
  };

  /// The regular or bold face; null (logged once) when its file cannot be read.
  static Font* Get(bool bold);
  ~Font();

  /// Horizontal advance of a code point at `pixel_size` (pixels per em).
  float Advance(int codepoint, float pixel_size) const;
  /// Kerning between two code points at `pixel_size`.
  float Kerning(int left, int right, float pixel_size) const;
  /// Height above the baseline of the tallest glyphs, pixels.
  float Ascent(float pixel_size) const;
  /// Depth below the baseline (a positive number), pixels.
  float Descent(float pixel_size) const;
  /// Extra space between lines, pixels.
  float LineGap(float pixel_size) const;
  /// The glyph baked at a whole pixel size (1..256).
  const Glyph& Bake(int codepoint, int pixel_size);
  /// Sends atlas pages changed since the last call to the TextureStore.
  static void FlushAtlases();
  /// Atlas pages in use (for tests and statistics).
  int page_count() const { return int(pages_.size()); }

 private:
  struct Impl;
  struct Page {
    TextureId texture = 0;
    std::vector<uint8_t> rgba;
    int x = 1, y = 1, row = 0;
    bool dirty = false;
  };
  explicit Font(std::unique_ptr<Impl> impl);
  bool Place(int w, int h, int& page, int& x, int& y);
  void Flush();

  std::unique_ptr<Impl> impl_;
  std::vector<Page> pages_;
  std::map<long long, Glyph> glyphs_;
  mutable std::map<int, int> advances_;
};

}  // namespace engine
