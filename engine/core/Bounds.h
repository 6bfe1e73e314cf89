#pragma once
// An axis-aligned box given by its centre and half-size (world space for colliders, a mesh's own
// coordinates for meshes).
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  /// Middle of the box, in metres.
  glm::vec3 center{0.f};
  /// Half the size along each axis, in metres.
  glm::vec3 extents{0.f};

  /// Full size along each axis.
  glm::vec3 size() const { return extents * 2.f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  bool Contains(const glm::vec3& p) const {
    glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  /// The smallest box holding both corners given.
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
};

}  // namespace engine
