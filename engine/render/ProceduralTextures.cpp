/*
 * Paints square RGBA textures from arithmetic alone, so the same name and size give the same
 * pixels on a given build. Generate checks the size, allocates the buffer and passes it to the
 * painter for the name. The painters work out a colour per texel, mostly from Noise, which blends
 * Hash values at the corners of a cell, and store it with Put.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {
namespace {

// Mixes the inputs in unsigned arithmetic, where overflow wraps by definition, and returns 0 to 1
// inclusive. The 24 bits kept fit a float exactly.
float Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffff) / float(0xffffff);
}

/// Smooth value noise, tiling with the given period in cells.
float Noise(float x, float y, int period, int seed) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  float fx = x - float(xi), fy = y - float(yi);
  // The remainder of a negative number is negative in C++, hence the second step: with period 8,
  // -1 gives -1 + 8 = 7.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  float a = Hash(wrap(xi), wrap(yi), seed), b = Hash(wrap(xi + 1), wrap(yi), seed);
  float c = Hash(wrap(xi), wrap(yi + 1), seed), d = Hash(wrap(xi + 1), wrap(yi + 1), seed);
  // The curve is flat at 0 and 1, so the slope does not jump where cells meet.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

void Put(std::vector<uint8_t>& px, int size, int x, int y, glm::vec3 c) {
  // Adding 0.5 makes the cast below round to nearest: 0.5 becomes 128, and 1.0 becomes 255.5,
  // which is cut to 255.
  c = glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f;
  size_t i = (size_t(y) * size + x) * 4;
  px[i] = uint8_t(c.x);
  px[i + 1] = uint8_t(c.y);
  px[i + 2] = uint8_t(c.z);
  px[i + 3] = 255;
}

void Grid(std::vector<uint8_t>& px, int size) {
  const float line = size / 128.f;  // half-width of the tile edge line, texels
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto edge = [&](int p) {
        float d = std::min(float(p) + 0.5f, float(size) - float(p) - 0.5f);
        // Full strength up to the line's half-width, then a fade over 1.5 texels. At size 128 the
        // half-width is 1, so texels 0, 1 and 2 get 1, 0.67 and 0.
        return glm::clamp(1.f - (d - line) / 1.5f, 0.f, 1.f);
      };
      auto mid = [&](int p) {
        float d = std::abs(float(p) + 0.5f - size * 0.5f);
        return glm::clamp(1.f - (d - line * 0.5f) / 1.5f, 0.f, 1.f);
      };
      float major = std::max(edge(x), edge(y));
      float minor = std::max(mid(x), mid(y)) * 0.35f;
      // One noise cell covers 4 texels, and the period of size / 4 cells makes the pattern meet
      // itself at the texture's edges.
      float speck = (Noise(x * 0.25f, y * 0.25f, size / 4, 7) - 0.5f) * 0.025f;
      float v = 0.93f + speck;
      v = glm::mix(v, 0.78f, std::max(major, minor));
      Put(px, size, x, y, glm::vec3(v));
    }
}

void Wood(std::vector<uint8_t>& px, int size) {
  const int planks = 4;
  const glm::vec3 light(0.80f, 0.60f, 0.40f), dark(0.58f, 0.38f, 0.22f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // At size 512, x = 300 gives plank 2, and u = 0.34 is the position across that plank.
      int plank = x * planks / size;
      float u = float(x) / size * planks - float(plank);
      float v = float(y) / size;
      // The huge period means this noise does not repeat within the texture. The plank offset
      // gives neighbouring planks different grain.
      float warp = Noise(u * 2.f + plank * 3.f, v * 6.f, 1 << 20, 3) * 2.f;
      float grain = 0.5f + 0.5f * std::sin((u * 9.f + warp) * 6.2831f);
      // Cubing pushes middle values down, which leaves narrow dark lines between wider light ones.
      grain = std::pow(grain, 3.f);
      float tint = Hash(plank, 0, 11) * 0.12f;
      glm::vec3 c = glm::mix(light, dark, grain * 0.6f + tint);
      c *= 0.94f + 0.06f * Noise(x * 0.5f, y * 0.05f, 1 << 20, 5);
      // Distance to the nearer plank edge in texels, so the dark joint keeps its width at
      // different sizes.
      float seam = std::min(u, 1.f - u) * size / planks;
      if (seam < 1.5f) c *= 0.6f + 0.4f * seam / 1.5f;
      Put(px, size, x, y, c);
    }
}

void Metal(std::vector<uint8_t>& px, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The noise changes about 40 times faster down the image than across it, which draws it out
      // into horizontal streaks.
      float brushed = Noise(x * 0.03f, y * 1.3f, 1 << 20, 9) * 0.6f + Noise(x * 0.1f, y * 4.f, 1 << 20, 13) * 0.4f;
      float blotch = Noise(x / 32.f, y / 32.f, size / 32, 17);
      float v = 0.72f + (brushed - 0.5f) * 0.12f + (blotch - 0.5f) * 0.06f;
      Put(px, size, x, y, glm::vec3(v, v * 1.01f, v * 1.03f));
    }
}

}  // namespace

std::vector<uint8_t> ProceduralTextures::Generate(std::string_view name, int size) {
  if (size <= 0 || size > 4096) return {};
  std::vector<uint8_t> px(size_t(size) * size * 4, 255);
  if (name == "grid") Grid(px, size);
  else if (name == "wood") Wood(px, size);
  else if (name == "metal") Metal(px, size);
  else return {};
  return px;
}

const std::vector<std::string_view>& ProceduralTextures::Names() {
  static const std::vector<std::string_view> names = {"grid", "wood", "metal"};
  return names;
}

}  // namespace engine
