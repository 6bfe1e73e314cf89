#pragma once
// The sun: a directional light shining along its object's forward (+z) axis, with soft shadows.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

}  // namespace engine

ENGINE_ENUM_NAMES(engine::LightType, "Directional")
ENGINE_ENUM_NAMES(engine::LightShadows, "None", "Hard", "Soft")

namespace engine {

class Light : public Component {
  ENGINE_COMPONENT(Light)
 public:
  static void Reflect(Reflector<Light>& r);

  LightType type = LightType::Directional;
  /// sRGB colour of the light.
  glm::vec4 color{1.f, 0.96f, 0.88f, 1.f};
  /// Multiplies the colour; 1 is a bright day.
  float intensity = 1.f;
  LightShadows shadows = LightShadows::Soft;
  /// 0 (no darkening) .. 1 (shadowed parts get only ambient light).
  float shadowStrength = 0.85f;

  /// The sun the renderer uses: the first enabled directional light on an active object, or null.
  static Light* Sun();
};

}  // namespace engine
