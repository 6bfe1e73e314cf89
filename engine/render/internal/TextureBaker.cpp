/*
 * Bakes procedural textures into mipmap chains ready for upload. Start launches one task per
 * generator name, and Take hands over a finished result or bakes on the calling thread. The tasks
 * do not touch pending_, which has no lock, so Start and Take belong on one thread.
 */
#include "engine/render/internal/TextureBaker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ProceduralTextures.h"

namespace engine::gl {
namespace {

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f; }

/// sRGB byte to linear, and linear (in 1/4096 steps) back to the sRGB byte.
struct SrgbTables {
  std::array<float, 256> to_linear;
  // 4097 entries, so that full brightness, step 4096, still has a slot.
  std::array<uint8_t, 4097> to_srgb;
  SrgbTables() {
    for (int i = 0; i < 256; ++i) to_linear[size_t(i)] = ToLinear(float(i) / 255.f);
    for (int i = 0; i <= 4096; ++i) to_srgb[size_t(i)] = uint8_t(std::lround(ToSrgb(float(i) / 4096.f) * 255.f));
  }
};

BakedTexture Bake(const std::string& name) {
  BakedTexture t;
  const int size = TextureBaker::SizeOf(name);
  std::vector<uint8_t> px = ProceduralTextures::Generate(name, size);
  if (px.empty()) return t;
  t.size = size;
  t.levels = MipChain(px, size);
  return t;
}

}  // namespace

std::vector<std::vector<uint8_t>> MipChain(const std::vector<uint8_t>& top_first, int size) {
  // Built once even when several workers arrive together, as C++ guards the initialisation of a
  // local static; afterwards it is only read.
  static const SrgbTables tables;
  std::vector<std::vector<uint8_t>> levels;
  const size_t row = size_t(size) * 4;
  std::vector<uint8_t>& base = levels.emplace_back(top_first.size());
  for (int y = 0; y < size; ++y)
    std::copy_n(top_first.data() + size_t(size - 1 - y) * row, row, base.data() + size_t(y) * row);
  for (int edge = size / 2; edge >= 1; edge /= 2) {
    // This reference dies when the new level is pushed below, so it is taken afresh for each
    // level.
    const std::vector<uint8_t>& src = levels.back();
    const size_t src_row = size_t(edge) * 2 * 4;
    std::vector<uint8_t> dst(size_t(edge) * edge * 4);
    for (int y = 0; y < edge; ++y)
      for (int x = 0; x < edge; ++x)
        for (int c = 0; c < 4; ++c) {
          // The first texel of the 2x2 source block. For edge 2, target (1, 1) starts at 2 * 16 +
          // 8 = 40, which is texel (2, 2) of the 4-wide source.
          const size_t i = size_t(y) * 2 * src_row + size_t(x) * 2 * 4 + size_t(c);
          const uint8_t q[4] = {src[i], src[i + 4], src[i + src_row], src[i + src_row + 4]};
          uint8_t& out = dst[(size_t(y) * edge + size_t(x)) * 4 + size_t(c)];
          if (c == 3) {
            // Alpha is averaged as it stands, and the 2 rounds to nearest: 255, 255, 0, 0 gives
            // 128.
            out = uint8_t((q[0] + q[1] + q[2] + q[3] + 2) / 4);
          } else {
            // The same four values as colour average to 0.5 in linear light, step 2048, and come
            // back as 188.
            float l = 0.25f * (tables.to_linear[q[0]] + tables.to_linear[q[1]] + tables.to_linear[q[2]] +
                               tables.to_linear[q[3]]);
            out = tables.to_srgb[size_t(std::lround(l * 4096.f))];
          }
        }
    levels.push_back(std::move(dst));
  }
  return levels;
}

int TextureBaker::SizeOf(const std::string& name) { return name == "grid" ? 512 : 256; }

void TextureBaker::Start() {
#if defined(__EMSCRIPTEN__)
  // A deferred bake runs inside Take, on the thread that calls it.
  const auto policy = std::launch::deferred;  // no threads in the browser build
#else
  const auto policy = std::launch::async;
#endif
  for (std::string_view n : ProceduralTextures::Names()) {
    std::string name(n);
    // The check comes first because emplace's arguments are evaluated regardless: a duplicate
    // would start a bake, then wait for it while its future was discarded.
    if (!pending_.count(name)) pending_.emplace(name, std::async(policy, Bake, name));
  }
}

BakedTexture TextureBaker::Take(const std::string& name) {
  auto it = pending_.find(name);
  if (it == pending_.end()) return Bake(name);
  // A future gives its result once, so the entry goes and a later Take bakes again.
  BakedTexture t = it->second.get();
  pending_.erase(it);
  return t;
}

}  // namespace engine::gl
