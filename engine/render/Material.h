#pragma once
// The look of a mesh renderer: a colour, an optional procedural texture and a simple lit model.
// In content a material is an object: {"color": [r, g, b, a], "texture": "wood", "smoothness": 0.4}.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

struct Material {
  /// Base colour, sRGB components 0..1; alpha below 1 is drawn opaque.
  glm::vec4 color{1.f};
  /// A procedural texture: "grid" (1 m tiles laid in world space), "wood", "metal", "concrete",
  /// "painted", "plastic", "rubber", "glass", "grass", "sand", "asphalt", or empty for none.
  std::string texture;
  /// 0 (matte) .. 1 (glossy): sharpness and strength of the sun's highlight.
  float smoothness = 0.2f;
  /// 0 (dielectric) .. 1 (metal): tints the highlight with the colour and darkens the diffuse part.
  float metallic = 0.f;
  /// Light the surface gives off by itself, sRGB 0..1 (lamps, screens).
  glm::vec3 emission{0.f};

  bool operator==(const Material&) const = default;
  /// Whether content may name this texture (one the renderer has no generator for draws white).
  static bool IsKnownTexture(const std::string& name);
};

template <>
struct FieldTraits<Material> : PlainCopy<Material> {
  static const char* Kind() { return "material"; }
  static nlohmann::json ToJson(const Material& m, const DumpContext& ctx);
  static bool FromJson(Material& m, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
