/*
 * Loads a typeface once per weight, answers text metrics from it, and draws glyphs into atlas
 * pages kept in memory. Metrics are held in font units and scaled to pixels on each call. Bake
 * finds room through Place, writes the glyph's coverage into a page and marks it dirty;
 * FlushAtlases then uploads the dirty pages. A newly baked glyph therefore reaches its texture
 * only at the next flush.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {
namespace {
constexpr int kPageSize = 1024;
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

struct Font::Impl {
  // The font info keeps a pointer into these bytes, so they must stay in place as long as it is
  // used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int units_per_em = 2048;
  int ascent = 0, descent = 0, line_gap = 0;
  float Scale(float px) const { return px / float(units_per_em); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Font* Font::Get(bool bold) {
  static std::unique_ptr<Font> faces[2];
  static bool tried[2] = {false, false};
  int i = bold ? 1 : 0;
  if (tried[i]) return faces[i].get();
  // Set before loading, so a face that fails stays null and is neither retried nor logged again.
  tried[i] = true;
  const char* path = bold ? kBold : kRegular;
  // Read whole in one call: a byte at a time through a stream iterator cost milliseconds at start.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  auto impl = std::make_unique<Impl>();
  const std::streamoff length = in ? std::streamoff(in.tellg()) : std::streamoff(0);
  if (length > 0) {
    impl->data.resize(size_t(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), length)) impl->data.clear();
  }
  if (impl->data.empty() || !stbtt_InitFont(&impl->info, impl->data.data(), stbtt_GetFontOffsetForIndex(impl->data.data(), 0))) {
    Log::Error(std::string("cannot read the interface font ") + path + " (install fonts-dejavu-core)");
    return nullptr;
  }
  // Pixels per em: the scale for 1 pixel per em times the units per em gives 1.
  impl->units_per_em = std::max(1, int(std::lround(1.f / stbtt_ScaleForMappingEmToPixels(&impl->info, 1.f))));
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
  faces[i].reset(new Font(std::move(impl)));
  return faces[i].get();
}

float Font::Advance(int cp, float px) const {
  // Cached in font units, so one entry serves every size: 1024 units of a 2048-unit em are 8
  // pixels at size 16.
  auto it = advances_.find(cp);
  if (it == advances_.end()) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, cp, &advance, &bearing);
    it = advances_.emplace(cp, advance).first;
  }
  return float(it->second) * impl_->Scale(px);
}

float Font::Kerning(int left, int right, float px) const {
  return float(stbtt_GetCodepointKernAdvance(&impl_->info, left, right)) * impl_->Scale(px);
}

float Font::Ascent(float px) const { return float(impl_->ascent) * impl_->Scale(px); }
float Font::Descent(float px) const { return float(-impl_->descent) * impl_->Scale(px); }
float Font::LineGap(float px) const { return float(impl_->line_gap) * impl_->Scale(px); }

// Packs glyphs in rows, one pixel apart. After a 10 by 12 glyph at (1, 1) the next starts at x 12;
// once the row is full, y moves on to 14. The size check comes first so that a fresh page can hold
// the glyph and the loop ends there at the latest.
bool Font::Place(int w, int h, int& page, int& x, int& y) {
  if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
  for (size_t i = 0; i <= pages_.size(); ++i) {
    if (i == pages_.size()) {
      Page p;
      p.rgba.assign(size_t(kPageSize) * kPageSize * 4, 255);
      // White with zero alpha: Bake writes only alpha, so filtering at glyph edges mixes in no
      // dark colour.
      for (size_t k = 3; k < p.rgba.size(); k += 4) p.rgba[k] = 0;
      p.texture = TextureStore::Create(kPageSize, kPageSize, p.rgba.data());
      pages_.push_back(std::move(p));
    }
    Page& p = pages_[i];
    if (p.x + w + 1 > kPageSize) {
      p.x = 1;
      p.y += p.row + 1;
      p.row = 0;
    }
    if (p.y + h + 1 > kPageSize) continue;
    page = int(i);
    x = p.x;
    y = p.y;
    p.x += w + 1;
    p.row = std::max(p.row, h);
    return true;
  }
  return false;
}

const Font::Glyph& Font::Bake(int cp, int pixel_size) {
  pixel_size = std::clamp(pixel_size, 1, 256);
  // Size in the high half, code point in the low; the unsigned cast keeps a negative code point
  // from spilling into the size.
  long long key = (long long)pixel_size << 32 | (unsigned)cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  float scale = impl_->Scale(float(pixel_size));
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&impl_->info, cp, scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  int page, px, py;
  // Blanks such as a space skip this and are cached with texture 0 and size zero.
  if (w > 0 && h > 0 && Place(w, h, page, px, py)) {
    std::vector<unsigned char> bitmap(size_t(w) * h);
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), w, h, w, scale, scale, cp);
    Page& p = pages_[page];
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col)
        p.rgba[(size_t(py + row) * kPageSize + px + col) * 4 + 3] = bitmap[size_t(row) * w + col];
    p.dirty = true;
    g.texture = p.texture;
    g.offset = {x0, y0};
    g.size = {w, h};
    float s = 1.f / kPageSize;
    // Page rows run downward but v runs upward, so v0 is the glyph's bottom edge.
    g.uv = {px * s, 1.f - (py + h) * s, (px + w) * s, 1.f - py * s};
  }
  return glyphs_.emplace(key, g).first->second;
}

void Font::Flush() {
  for (Page& p : pages_) {
    if (!p.dirty) continue;
    TextureStore::Update(p.texture, p.rgba.data());
    p.dirty = false;
  }
}

void Font::FlushAtlases() {
  if (Font* f = Get(false)) f->Flush();
  if (Font* f = Get(true)) f->Flush();
}

}  // namespace engine
