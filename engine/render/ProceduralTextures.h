#pragma once
// The pictures behind material texture names, generated on the CPU (no image files). Each has a
// colour and a relief (height), from which the renderer makes a normal map on graphics hardware;
// software rasterizers draw the colour alone, which carries the relief's shading too.
//   "grid"     light tiles with darker edges, 1 m a tile
//   "concrete" pale grey cast slabs with joints and pores, 2 m a slab
//   "asphalt"  dark grey with light grit, 3 m a repeat
//   "grass"    green blades and clumps, 3 m a repeat
//   "sand"     warm ripples, 3 m a repeat
//   "wood"     warm planks with grain
//   "metal"    brushed grey steel
//   "painted"  painted metal: near white (the material's colour tints it), orange peel, worn edges
//   "plastic"  near white, faintly mottled
//   "rubber"   near white with a pimpled grip (tinted dark by the material)
//   "glass"    clear with a faint smear; a material with it is drawn see-through (its alpha)
// The first five tile in metres over the object's faces (ground, walls, ramps keep their scale);
// the others follow the mesh's own texture coordinates (props).
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class ProceduralTextures {
 public:
  /// RGBA8 pixels (rows top first, alpha 255) of a `size` × `size` texture; empty for an unknown
  /// name.
  static std::vector<uint8_t> Generate(std::string_view name, int size);
  /// The same colour with the relief in alpha (0 deep .. 255 high).
  static std::vector<uint8_t> GenerateWithRelief(std::string_view name, int size);
  /// Every generator name.
  static const std::vector<std::string_view>& Names();
  /// Metres of surface one repeat covers when the texture tiles over the object's faces; 0 when
  /// it follows the mesh's texture coordinates (and for unknown names).
  static float TileMetres(std::string_view name);
  /// Whether a material with this texture is see-through.
  static bool IsTransparent(std::string_view name) { return name == "glass"; }
};

}  // namespace engine
