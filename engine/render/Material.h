#pragma once
// The look of a mesh renderer: a colour, an optional procedural texture and a simple lit model.
// In content a material is an object: {"color": [r, g, b, a], "texture": "wood", "smoothness": 0.4}.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

struct Material {
  /// Base colour, sRGB components 0..1; alpha below 1 is drawn opaque, except with "glass", where
  /// it is how much of the light the surface stops (0.3 is a clear window).
  glm::vec4 color{1.f};
  /// A procedural texture (ProceduralTextures lists them: "grid", "concrete", "wood", "painted",
  /// "glass" ...), or empty for none.
  std::string texture;
  /// 0 (matte) .. 1 (glossy): sharpness and strength of the sun's highlight.
  float smoothness = 0.2f;
  /// 0 (dielectric) .. 1 (metal): tints the highlight with the colour and darkens the diffuse part.
  float metallic = 0.f;
  /// Light the surface gives off by itself, sRGB 0..1 (lamps, screens).
  glm::vec3 emission{0.f};

  bool operator==(const Material&) const = default;
  /// Whether a texture name is one of the generators.
  static bool IsKnownTexture(const std::string& name);
};

template <>
struct FieldTraits<Material> : PlainCopy<Material> {
  static const char* Kind() { return "material"; }
  static nlohmann::json ToJson(const Material& m, const DumpContext& ctx);
  static bool FromJson(Material& m, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace engine
