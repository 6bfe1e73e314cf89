#pragma once
// Triangle mesh data kept on the CPU; the renderer uploads it on first use. Meshes are shared and
// immutable once built (primitive generators hand out one instance per shape).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

struct MeshVertex {
  /// Own-coordinates position, metres.
  glm::vec3 position{0.f};
  /// Unit normal, own coordinates.
  glm::vec3 normal{0.f, 1.f, 0.f};
  /// Texture coordinates, (0, 0) at the bottom left of the picture.
  glm::vec2 uv{0.f};
};

class Mesh {
 public:
  Mesh();
  /// The generator name ("cube", "sphere", ...) or a free name for built meshes.
  std::string name;
  std::vector<MeshVertex> vertices;
  /// Three indices per triangle, front faces counter-clockwise about their outward normal.
  std::vector<uint32_t> indices;
  /// The box of the vertices in the mesh's own coordinates.
  Bounds bounds;

  /// Recomputes `bounds` from the vertices.
  void RecalculateBounds();
  /// Orders each triangle so it faces the way its vertex normals point.
  void FixWinding();
  /// A number no other mesh shares, for the renderer's upload cache.
  uint64_t uid() const { return uid_; }

 private:
  uint64_t uid_;
};

}  // namespace engine
