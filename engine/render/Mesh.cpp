/*
 * Numbers meshes and derives their bounds and triangle order from the vertex data.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <utility>

namespace engine {

Mesh::Mesh() {
  // Atomic, so meshes built on different threads still get different numbers; 0 is not handed out
  // first.
  static std::atomic<uint64_t> next{1};
  uid_ = next++;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  glm::vec3 lo = vertices[0].position, hi = lo;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::FixWinding() {
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const MeshVertex& a = vertices[indices[t]];
    const MeshVertex& b = vertices[indices[t + 1]];
    const MeshVertex& c = vertices[indices[t + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A face normal pointing against the summed vertex normals means clockwise order; swapping two
    // indices, 0 1 2 to 0 2 1, reverses it.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) std::swap(indices[t + 1], indices[t + 2]);
  }
}

}  // namespace engine
