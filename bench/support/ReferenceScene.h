#pragma once
// What the reference program draws, copied out of the engine's live scene: the meshes of every
// enabled mesh renderer (positions and normals), their world matrices and colours, the main
// camera's matrices and the sun. Plain data: the reference draws it with its own GL code.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace bench {

struct ReferenceMesh {
  /// Interleaved position and normal, six floats a vertex.
  std::vector<float> vertices;
  std::vector<uint32_t> indices;
};

struct ReferenceInstance {
  glm::mat4 model{1.f};
  /// Linear colour.
  glm::vec3 color{1.f};
  /// Drawn into the shadow map.
  bool cast = true;
};

struct ReferenceScene {
  std::vector<ReferenceMesh> meshes;
  /// Instances of meshes[i].
  std::vector<std::vector<ReferenceInstance>> instances;
  glm::mat4 view{1.f}, projection{1.f};
  /// Unit vector towards the sun, and its linear colour times intensity.
  glm::vec3 to_sun{0.3f, 0.8f, 0.2f};
  glm::vec3 sun_color{1.f};
  /// World box around every instance.
  glm::vec3 lo{0.f}, hi{0.f};

  /// Copies the live scene of the engine (the main camera must exist).
  static ReferenceScene FromWorld();
};

}  // namespace bench
