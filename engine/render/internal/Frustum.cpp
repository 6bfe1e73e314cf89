/*
 * Derives six clip planes from a matrix and tests boxes against them.
 */
#include "engine/render/internal/Frustum.h"

namespace engine::gl {

Frustum::Frustum(const glm::mat4& m) {
  // glm indexes by column first, so each row gathers one component from all four columns.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = row[3] + row[axis];
    planes_[axis * 2 + 1] = row[3] - row[axis];
  }
}

bool Frustum::Intersects(const Bounds& box) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    // The planes are not normalised; both sides scale with the length of n, so the comparison
    // still holds. For x + 5 >= 0 and a half-width of 1, a centre at -7 gives -2 < -1 and is
    // rejected, while -5.5 passes.
    if (glm::dot(n, box.center) + p.w < -glm::dot(glm::abs(n), box.extents)) return false;
  }
  return true;
}

}  // namespace engine::gl
