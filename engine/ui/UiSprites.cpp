/*
 * Computes the interface's sprites from distance formulas when they are first asked for, then
 * keeps them. Find checks its caches and calls Build, which picks a shape by name; Make samples
 * that shape into pixels and creates the texture. A sprite without a texture marks failure, which
 * Find remembers by name.
 */
#include "engine/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Signed distance from p to a rounded box centred at c with half size h and corner radius r.
float RoundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 h, float r) {
  // For a centre at 32, half size 32 and radius 24, the point (64, 32) gives q = (24, -8) and a
  // distance of 0, exactly on the edge.
  glm::vec2 q = glm::abs(p - c) - h + glm::vec2(r);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  // Clamping t makes the ends round; a and b must differ, or this divides by zero.
  float t = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * t);
}

/// A white sprite whose alpha is coverage(distance) sampled at texel centres (y up in `fn`).
UiSprite Make(int w, int h, float ppu, glm::vec4 border, const std::function<float(glm::vec2)>& alpha) {
  std::vector<uint8_t> px(size_t(w) * h * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixel rows run from the top, so in a sprite 64 high row 0 samples y at 63.5.
      glm::vec2 p(x + 0.5f, float(h - y) - 0.5f);
      float a = std::clamp(alpha(p), 0.f, 1.f);
      px[(size_t(y) * w + x) * 4 + 3] = uint8_t(std::lround(a * 255.f));
    }
  }
  UiSprite s;
  s.texture = TextureStore::Create(w, h, px.data());
  s.size = {w, h};
  s.border = border;
  s.pixelsPerUnit = ppu;
  return s;
}

// Gives a one-texel soft edge: half coverage on the outline, full from 0.5 inside and none from
// 0.5 outside, once Make has clamped it.
float Fill(float d) { return 0.5f - d; }

UiSprite Build(std::string_view name) {
  if (name == "rounded") {
    return Make(64, 64, 2.f, glm::vec4(26.f), [](glm::vec2 p) { return Fill(RoundedBox(p, {32, 32}, {32, 32}, 24)); });
  }
  if (name == "rounded_small") {
    return Make(32, 32, 2.f, glm::vec4(13.f), [](glm::vec2 p) { return Fill(RoundedBox(p, {16, 16}, {16, 16}, 12)); });
  }
  if (name == "rounded_outline") {
    return Make(64, 64, 2.f, glm::vec4(26.f), [](glm::vec2 p) {
      float d = RoundedBox(p, {32, 32}, {32, 32}, 24);
      // Folding the distance around -2 leaves a band 4 texels wide, from the outer edge inward;
      // the ring below does the same with 6.
      return Fill(std::abs(d + 2.f) - 2.f);
    });
  }
  if (name == "circle") {
    return Make(64, 64, 2.f, glm::vec4(32.f), [](glm::vec2 p) { return Fill(glm::length(p - glm::vec2(32)) - 32.f); });
  }
  if (name == "ring") {
    return Make(64, 64, 2.f, glm::vec4(32.f), [](glm::vec2 p) {
      float d = glm::length(p - glm::vec2(32)) - 32.f;
      return Fill(std::abs(d + 3.f) - 3.f);
    });
  }
  if (name == "check") {
    return Make(64, 64, 2.f, glm::vec4(0.f), [](glm::vec2 p) {
      float d = std::min(Segment(p, {14, 33}, {27, 19}), Segment(p, {27, 19}, {51, 46}));
      return Fill(d - 5.f);
    });
  }
  if (name == "shadow") {
    return Make(64, 64, 2.f, glm::vec4(31.f), [](glm::vec2 p) {
      float d = RoundedBox(p, {32, 32}, {20, 20}, 12);
      // Alpha is 0.6 inside the box and falls to 0 at 12 texels out, which is where the sprite's
      // straight sides end; halfway, at 6, it is 0.15.
      float t = std::clamp(1.f - d / 12.f, 0.f, 1.f);
      return t * t * 0.6f;
    });
  }
  return {};
}

}  // namespace

const UiSprite* UiSprites::Find(std::string_view name) {
  // Map nodes never move and entries are not erased, so returned pointers stay valid as more
  // sprites are added.
  static std::map<std::string, UiSprite, std::less<>> built;
  static std::set<std::string, std::less<>> unknown;
  static const UiSprite white;
  if (name.empty() || name == "white") return &white;
  if (auto it = built.find(name); it != built.end()) return &it->second;
  if (unknown.count(name)) return nullptr;
  UiSprite s = Build(name);
  if (!s.texture) {
    // Remembering the name limits the warning to once and spares later calls the attempt to build
    // it.
    unknown.emplace(name);
    Log::Warning("no interface sprite named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &built.emplace(std::string(name), s).first->second;
}

}  // namespace engine
