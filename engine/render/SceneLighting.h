#pragma once
// The look of the sky, ambient light and fog for the active scene. Each loaded scene starts from
// the defaults and then applies its settings block "lighting" (keys as the members below, colours as
// [r, g, b] sRGB arrays): {"settings": {"lighting": {"fogDensity": 0.01, "skyColor": [0.3, 0.5, 0.9]}}}.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct SceneLightingValues {
  /// Sky at the zenith, at the horizon, and below the horizon (sRGB).
  glm::vec3 skyColor{0.29f, 0.53f, 0.86f};
  glm::vec3 horizonColor{0.76f, 0.85f, 0.93f};
  glm::vec3 groundColor{0.52f, 0.56f, 0.6f};
  /// Hemisphere ambient: light from above and from below (sRGB), times an intensity.
  glm::vec3 ambientSkyColor{0.62f, 0.72f, 0.86f};
  glm::vec3 ambientGroundColor{0.42f, 0.39f, 0.36f};
  float ambientIntensity = 0.55f;
  /// Distance fog towards the sky colour of the view direction.
  bool fog = true;
  /// Exponential-squared fog density, per metre.
  float fogDensity = 0.0085f;
  /// Brightness before tonemapping.
  float exposure = 1.f;
  /// Draws the sun's disc and glow in the sky.
  bool sunDisc = true;
};

class SceneLighting {
 public:
  static SceneLightingValues& Get();
  /// Back to the defaults.
  static void Reset();
  /// Applies a "lighting" settings block; unknown keys and bad values are logged and skipped.
  static void Apply(const nlohmann::json& block);
};

}  // namespace engine
