#pragma once
// Textures by small integer id, for the interface toolkit and anything else that shows pictures.
// Creating and updating works without a renderer (pixels stay on the CPU until a renderer uploads
// them), so headless runs and tests can build interface textures freely.
//
// Orientation: pixels are given rows top first (the usual image order); texture coordinates have
// (0, 0) at the bottom left of the picture as shown and (1, 1) at its top right. A glyph found at
// pixel rows y0..y1 (from the top) of an atlas of height h has v from 1 - y1/h to 1 - y0/h.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class OffscreenTarget;

/// A texture id; 0 is a plain white pixel (untextured quads).
using TextureId = uint32_t;

enum class TextureFilter { Linear, Nearest };

struct TextureData {
  int width = 0;
  int height = 0;
  /// RGBA8, rows top first (empty for render targets).
  std::vector<uint8_t> pixels;
  /// Bumped on every update, so the renderer knows to upload again.
  uint64_t version = 0;
  TextureFilter filter = TextureFilter::Linear;
  /// Set when the texture is the colour of a render target.
  const OffscreenTarget* target = nullptr;
};

class TextureStore {
 public:
  /// A texture from `width * height` RGBA8 pixels, rows top first; 0 with a log line on bad sizes.
  static TextureId Create(int width, int height, const uint8_t* rgba, TextureFilter filter = TextureFilter::Linear);
  /// A white texture whose alpha is the given one-byte coverage (font atlases).
  static TextureId CreateFromAlpha(int width, int height, const uint8_t* alpha);
  /// Replaces the pixels of a texture of the same size; false (with a log line) otherwise.
  static bool Update(TextureId id, const uint8_t* rgba);
  /// Frees the texture; its id may be reused later.
  static void Release(TextureId id);
  /// Size in pixels, zero for an unknown id.
  static glm::ivec2 Size(TextureId id);

  // For the renderer and render targets.
  static const TextureData* Find(TextureId id);
  static TextureId RegisterTarget(const OffscreenTarget* target, int width, int height);
  /// Ids released since the last call (their GPU copies can go).
  static std::vector<TextureId> TakeReleased();
};

}  // namespace engine
