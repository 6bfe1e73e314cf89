#pragma once
// A half-line in world space, as cameras produce for picking through the screen.
#include <glm/glm.hpp>

namespace engine {

struct Ray {
  /// World-space start point.
  glm::vec3 origin{0.f};
  /// Unit direction.
  glm::vec3 direction{0.f, 0.f, 1.f};
  /// The point `distance` metres along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
