/*
 * Computes square textures texel by texel from hashed noise, with no picture files and no random
 * state, so the same name and size give the same pixels. A table maps each name to a generator
 * function and a tile size. The pixel loop calls that function for a colour and a relief height,
 * then packs both into RGBA8 with the relief in alpha. The plain variant runs the same loop and
 * overwrites alpha.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {
namespace {

// Mixes in unsigned arithmetic, where overflow wraps by definition and negative coordinates are
// allowed. The low 24 bits fit a float exactly, giving 0 to 1 inclusive.
float Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

/// Smooth value noise, tiling with the given period in cells (at least one).
float Noise(float x, float y, int period, int seed) {
  // Callers may pass size / 32 or the like, which is 0 for tiny textures and would divide by zero
  // in `wrap`.
  period = std::max(period, 1);
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - float(xi), fy = y - float(yi);
  // The second modulo handles negatives: with period 4, -1 becomes 3, so the cell before the first
  // is the last.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  float a = Hash(wrap(xi), wrap(yi), seed), b = Hash(wrap(xi + 1), wrap(yi), seed);
  float c = Hash(wrap(xi), wrap(yi + 1), seed), d = Hash(wrap(xi + 1), wrap(yi + 1), seed);
  // Smoothstep flattens the blend at cell borders, so the grid does not show as creases.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

/// Octaves of noise over a texture of `size` texels, the first with cells of `cell` texels; tiles.
float Fbm(int x, int y, int size, float cell, int octaves, int seed) {
  float sum = 0.f, weight = 0.5f, total = 0.f;
  for (int o = 0; o < octaves; ++o) {
    // Cells halve and the period doubles with each octave, so all of them repeat over the same
    // width: size 256 with cell 64 gives periods 4, 8 and 16.
    const int period = std::max(1, int(float(size) / cell));
    sum += weight * Noise(float(x) / cell, float(y) / cell, period, seed + o * 31);
    total += weight;
    weight *= 0.5f;
    cell *= 0.5f;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by the total brings the sum back to
  // 0..1.
  return sum / total;
}

/// A texel's colour (sRGB 0..1) and relief (0 deep .. 1 high).
struct Texel {
  glm::vec3 color;
  float height;
};

/// Distance in texels from a texel's centre to the nearest edge of cells `cell` texels wide.
float EdgeDistance(int p, float cell) {
  // The half texel makes both ends equal: for a cell of 256, texels 0 and 255 are each 0.5 from an
  // edge.
  float f = std::fmod(float(p) + 0.5f, cell);
  return std::min(f, cell - f);
}

Texel Grid(int x, int y, int size) {
  const float line = float(size) / 128.f;  // half-width of the tile edge line, texels
  // Full strength inside the line, then a fade over 1.5 texels. At size 256 `line` is 2: texel 0
  // gives 1, texel 2 gives 0.67 and texel 3 gives 0.
  auto edge = [&](int p) { return glm::clamp(1.f - (EdgeDistance(p, float(size)) - line) / 1.5f, 0.f, 1.f); };
  auto mid = [&](int p) {
    float d = std::abs(float(p) + 0.5f - float(size) * 0.5f);
    return glm::clamp(1.f - (d - line * 0.5f) / 1.5f, 0.f, 1.f);
  };
  float major = std::max(edge(x), edge(y));
  float minor = std::max(mid(x), mid(y)) * 0.35f;
  float speck = (Noise(float(x) * 0.25f, float(y) * 0.25f, size / 4, 7) - 0.5f) * 0.025f;
  // Taking the stronger of the two lines keeps crossings from darkening twice.
  float v = glm::mix(0.93f + speck, 0.78f, std::max(major, minor));
  return {glm::vec3(v), 1.f - major * 0.8f - minor * 0.3f};
}

Texel Concrete(int x, int y, int size) {
  float blotch = Fbm(x, y, size, float(size) / 4.f, 3, 41);
  float grain = Hash(x, y, 43);
  // About 0.7 percent of the texels become pores, darker and slightly sunken.
  float pore = Hash(x, y, 47) > 0.993f ? 1.f : 0.f;
  // The joint runs along the border of the texture, so neighbouring tiles share it. It is 1 at the
  // outermost texel, then 0.75, 0.25 and 0.
  float joint = glm::clamp(1.f - (std::min(EdgeDistance(x, float(size)), EdgeDistance(y, float(size))) - 1.f) / 2.f, 0.f, 1.f);
  float v = 0.80f + (blotch - 0.5f) * 0.14f + (grain - 0.5f) * 0.05f - pore * 0.08f - joint * 0.28f;
  return {glm::vec3(v, v * 0.99f, v * 0.965f), 0.75f + (blotch - 0.5f) * 0.3f - pore * 0.15f - joint * 0.7f};
}

Texel Asphalt(int x, int y, int size) {
  float grit = Hash(x, y, 53);
  // Integer division gives each 3 x 3 block one value; about 7 percent of the blocks become
  // lighter, raised stones.
  float stone = Hash(x / 3, y / 3, 59);
  float patch = Fbm(x, y, size, float(size) / 4.f, 3, 61);
  float v = 0.30f + (patch - 0.5f) * 0.08f + (grit - 0.5f) * 0.08f + (stone > 0.93f ? 0.16f : 0.f);
  return {glm::vec3(v, v, v * 1.02f), 0.4f + grit * 0.3f + (stone > 0.93f ? 0.3f : 0.f)};
}

Texel Grass(int x, int y, int size) {
  float clump = Fbm(x, y, size, float(size) / 8.f, 3, 71);
  // The y scale is a fifth of the x scale, which stretches the noise into blades along y.
  float blade = Noise(float(x) * 0.9f, float(y) * 0.18f, int(float(size) * 0.9f) > 0 ? size : 1, 73);
  float fine = Hash(x, y, 79);
  float t = glm::clamp(clump * 0.7f + blade * 0.3f, 0.f, 1.f);
  glm::vec3 dark(0.27f, 0.50f, 0.17f), light(0.50f, 0.72f, 0.26f), dry(0.66f, 0.70f, 0.36f);
  glm::vec3 c = glm::mix(dark, light, t);
  // Dry patches start where the noise passes 0.62 and reach their cap of 0.6 at 0.86.
  c = glm::mix(c, dry, glm::clamp((Fbm(x, y, size, float(size) / 3.f, 2, 83) - 0.62f) * 2.5f, 0.f, 0.6f));
  c *= 0.92f + fine * 0.16f;
  return {c, t * 0.7f + fine * 0.3f};
}

Texel Sand(int x, int y, int size) {
  float warp = Fbm(x, y, size, float(size) / 4.f, 2, 89) * 6.f;
  // The phase is counted in turns: y adds 12 whole turns over the texture, so the ripples meet at
  // the top and bottom edges, and the warp bends them.
  float ripple = 0.5f + 0.5f * std::sin((float(y) / float(size) * 12.f + warp) * 6.2831853f);
  float grain = Hash(x, y, 97);
  float tone = Fbm(x, y, size, float(size) / 2.f, 2, 101);
  glm::vec3 c = glm::mix(glm::vec3(0.86f, 0.76f, 0.56f), glm::vec3(0.95f, 0.87f, 0.68f), tone);
  c *= 0.93f + ripple * 0.07f + (grain - 0.5f) * 0.06f;
  return {c, ripple * 0.7f + grain * 0.3f};
}

Texel Wood(int x, int y, int size) {
  const int planks = 4;
  // At size 256, x = 100 falls in plank 1 with `u` = 0.5625, the position across that plank.
  int plank = x * planks / size;
  float u = float(x) / float(size) * planks - float(plank);
  float v = float(y) / float(size);
  // The huge period means the noise does not wrap within a texture; the plank offset gives each
  // plank its own grain.
  float warp = Noise(u * 2.f + float(plank) * 3.f, v * 6.f, 1 << 20, 3) * 2.f;
  float grain = 0.5f + 0.5f * std::sin((u * 9.f + warp) * 6.2831f);
  // Cubing narrows the dark lines: a middling 0.5 drops to 0.125.
  grain = grain * grain * grain;
  float tint = Hash(plank, 0, 11) * 0.12f;
  glm::vec3 c = glm::mix(glm::vec3(0.80f, 0.60f, 0.40f), glm::vec3(0.58f, 0.38f, 0.22f), grain * 0.6f + tint);
  c *= 0.94f + 0.06f * Noise(float(x) * 0.5f, float(y) * 0.05f, 1 << 20, 5);
  // Distance to the plank's edge in texels, so the seam stays 1.5 texels wide on each side at any
  // size. Right at the edge the colour falls to 0.6 and the relief loses 0.65.
  float seam = std::min(u, 1.f - u) * float(size) / planks;
  float seam_shade = seam < 1.5f ? seam / 1.5f : 1.f;
  c *= 0.6f + 0.4f * seam_shade;
  return {c, 0.8f - grain * 0.15f - (1.f - seam_shade) * 0.65f};
}

Texel Metal(int x, int y, int size) {
  // Far slower change along x than along y draws the noise out into brush strokes along x.
  float brushed = Noise(float(x) * 0.03f, float(y) * 1.3f, 1 << 20, 9) * 0.6f +
                  Noise(float(x) * 0.1f, float(y) * 4.f, 1 << 20, 13) * 0.4f;
  float blotch = Noise(float(x) / 32.f, float(y) / 32.f, size / 32, 17);
  float v = 0.72f + (brushed - 0.5f) * 0.12f + (blotch - 0.5f) * 0.06f;
  return {glm::vec3(v, v * 1.01f, v * 1.03f), 0.5f + (brushed - 0.5f) * 0.4f};
}

Texel Painted(int x, int y, int size) {
  float peel = Fbm(x, y, size, 8.f, 2, 107);
  float wear = Fbm(x, y, size, float(size) / 8.f, 4, 109);
  // Worn through near the edges of each face, where hands and knocks reach.
  float border = std::min(EdgeDistance(x, float(size)), EdgeDistance(y, float(size))) / float(size);
  // The noise must beat 0.6 plus four times the border distance, so no wear is possible beyond a
  // tenth of the size from an edge, where the threshold reaches 1.
  float worn = glm::clamp((wear - 0.6f - border * 4.f) * 8.f, 0.f, 1.f);
  glm::vec3 c = glm::vec3(0.95f + (peel - 0.5f) * 0.05f);
  c = glm::mix(c, glm::vec3(0.52f, 0.53f, 0.55f), worn);
  return {c, 0.7f + (peel - 0.5f) * 0.25f - worn * 0.4f};
}

Texel Plastic(int x, int y, int size) {
  float mottle = Fbm(x, y, size, float(size) / 8.f, 3, 113);
  float v = 0.95f + (mottle - 0.5f) * 0.04f;
  return {glm::vec3(v), 0.5f + (mottle - 0.5f) * 0.2f};
}

Texel Rubber(int x, int y, int size) {
  // Pimples in a staggered grid of 16 texel cells.
  const float cell = float(size) / 16.f;
  float row = std::floor(float(y) / cell);
  // Odd rows shift by half a cell; with 16 rows, an even count, the stagger continues across the
  // tile's edge.
  float fx = std::fmod(float(x) + (int(row) % 2 ? cell * 0.5f : 0.f), cell) / cell - 0.5f;
  float fy = std::fmod(float(y), cell) / cell - 0.5f;
  float bump = glm::clamp(1.f - std::sqrt(fx * fx + fy * fy) / 0.32f, 0.f, 1.f);
  float grain = Hash(x, y, 127);
  float v = 0.86f + bump * 0.08f + (grain - 0.5f) * 0.05f;
  // The square root rounds the cone-shaped bump into a dome: halfway up, 0.5 becomes 0.71.
  return {glm::vec3(v), 0.3f + std::sqrt(bump) * 0.6f + grain * 0.1f};
}

Texel Glass(int x, int y, int size) {
  float smear = Fbm(x, y, size, float(size) / 4.f, 3, 131);
  return {glm::vec3(0.97f + (smear - 0.5f) * 0.04f), 0.5f + (smear - 0.5f) * 0.05f};
}

using Generator = Texel (*)(int, int, int);

struct Entry {
  std::string_view name;
  Generator make;
  float tile_metres;  // 0: the mesh's texture coordinates
};

// The order here is the order in which Names() lists the textures; a new generator needs only a
// row.
constexpr Entry kEntries[] = {
    {"grid", Grid, 1.f},         {"concrete", Concrete, 2.f}, {"asphalt", Asphalt, 3.f},  {"grass", Grass, 3.f},
    {"sand", Sand, 3.f},         {"wood", Wood, 0.f},         {"metal", Metal, 0.f},      {"painted", Painted, 0.f},
    {"plastic", Plastic, 0.f},   {"rubber", Rubber, 0.f},     {"glass", Glass, 0.f},
};

const Entry* Find(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

std::vector<uint8_t> ProceduralTextures::GenerateWithRelief(std::string_view name, int size) {
  const Entry* e = Find(name);
  // An unknown name or a size outside 1..4096 gives an empty vector, which Generate passes on
  // unchanged.
  if (!e || size <= 0 || size > 4096) return {};
  std::vector<uint8_t> px(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Texel t = e->make(x, y, size);
      // Adding 0.5 rounds to nearest when the cast truncates; the clamp keeps the largest value at
      // 255.5, which still fits a byte as 255.
      const glm::vec3 c = glm::clamp(t.color, 0.f, 1.f) * 255.f + 0.5f;
      uint8_t* p = &px[(size_t(y) * size + size_t(x)) * 4];
      p[0] = uint8_t(c.x);
      p[1] = uint8_t(c.y);
      p[2] = uint8_t(c.z);
      p[3] = uint8_t(glm::clamp(t.height, 0.f, 1.f) * 255.f + 0.5f);
    }
  return px;
}

std::vector<uint8_t> ProceduralTextures::Generate(std::string_view name, int size) {
  std::vector<uint8_t> px = GenerateWithRelief(name, size);
  for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  return px;
}

const std::vector<std::string_view>& ProceduralTextures::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const Entry& e : kEntries) v.push_back(e.name);
    return v;
  }();
  return names;
}

float ProceduralTextures::TileMetres(std::string_view name) {
  const Entry* e = Find(name);
  // An unknown name gives 0, the same answer as a texture that uses the mesh's own coordinates.
  return e ? e->tile_metres : 0.f;
}

}  // namespace engine
