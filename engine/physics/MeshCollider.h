#pragma once
// A static triangle mesh for map geometry: triangles given from code, or a built-in primitive
// named in content ("cube", "plane", "ramp"). On a moving body it acts as its convex hull.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Triangles in the object's local space: vertex positions in metres, three indices a triangle.
struct CollisionMesh {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

class MeshCollider final : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  static void Reflect(Reflector<MeshCollider>& r);
  /// A built-in primitive used when no triangles were given: "cube" (1 m), "plane" (10 m square,
  /// facing up) or "ramp" (1 m wedge rising towards +z).
  std::string shape;

  /// Replaces the triangles; bad indices are dropped with a warning.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
  /// The triangles in use (the primitive's when none were given; empty when there is nothing).
  std::shared_ptr<const CollisionMesh> mesh() const;

  ShapeParams Params() const override;

  /// The triangles of a built-in primitive, or null for an unknown name.
  static std::shared_ptr<const CollisionMesh> Primitive(const std::string& name);

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
  int version_ = 0;
};

}  // namespace engine
