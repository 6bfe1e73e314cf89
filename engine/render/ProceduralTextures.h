#pragma once
// The pictures behind material texture names, generated on the CPU (no image files):
//   "grid"  light tiles with darker edges, one tile per texture (materials lay it 1 m per tile)
//   "wood"  warm planks with grain
//   "metal" brushed grey steel
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class ProceduralTextures {
 public:
  /// RGBA8 pixels (rows top first) of a `size` × `size` texture; empty for an unknown name.
  static std::vector<uint8_t> Generate(std::string_view name, int size);
  /// Every generator name.
  static const std::vector<std::string_view>& Names();
};

}  // namespace engine
