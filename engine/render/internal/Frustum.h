#pragma once
// The six planes of a view-projection's clip volume in world space, for culling boxes. Internal
// to the renderer.
#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace engine::gl {

class Frustum {
 public:
  /// The clip volume of `view_proj` (GL clip space, -w..w on every axis).
  explicit Frustum(const glm::mat4& view_proj);
  /// False only when the box lies wholly outside one of the planes (a box near a corner may pass).
  bool Intersects(const Bounds& box) const;

 private:
  glm::vec4 planes_[6];  // inside where dot(xyz, p) + w >= 0
};

}  // namespace engine::gl
