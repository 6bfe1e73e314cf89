#pragma once
// The interface's built-in sprites, drawn procedurally (signed distances, anti-aliased) the first
// time they are asked for:
//   ""               plain white (a flat colour)
//   "rounded"        rounded rectangle, corner radius 12 canvas units, nine-sliced
//   "rounded_small"  rounded rectangle, corner radius 6
//   "rounded_outline" the outline (2 units) of "rounded", for frames and focus rings
//   "circle"         a disc; sliced it makes a pill of any size (radius up to 16)
//   "ring"           a circle outline
//   "check"          a tick mark
//   "shadow"         a soft rounded shadow, nine-sliced
#include <glm/glm.hpp>
#include <string_view>

#include "engine/render/TextureStore.h"

namespace engine {

struct UiSprite {
  TextureId texture = 0;
  /// Size in texels.
  glm::ivec2 size{1};
  /// Nine-slice borders in texels: left, bottom, right, top.
  glm::vec4 border{0.f};
  /// Texels per canvas unit (2: a 64-texel sprite is 32 units wide).
  float pixelsPerUnit = 1.f;
};

class UiSprites {
 public:
  /// The sprite of that name, or null (with one log line per unknown name).
  static const UiSprite* Find(std::string_view name);
};

}  // namespace engine
