#pragma once
// Bullet shapes shared between collision objects: one shape per kind, size (scale included) and
// margin, counted by its users and freed with the last of them.
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace engine::internal {

/// What makes two shapes the same.
struct ShapeKey {
  ShapeParams::Kind kind = ShapeParams::Kind::Box;
  /// Box: half extents; sphere: (radius); capsule: (radius, cylinder length, axis); mesh: the scale.
  glm::vec3 extents{0.f};
  float margin = 0.f;
  /// Mesh: its triangles, and whether they collide as their convex hull (on a moving body).
  const CollisionMesh* mesh = nullptr;
  bool hull = false;
  bool operator<(const ShapeKey& o) const;
};

class ShapeCache {
 public:
  ShapeCache() = default;
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  /// The collider's shape at an object scale, with one reference taken; null (with a log line)
  /// when it has nothing to collide with. A mesh on a moving body becomes its convex hull.
  btCollisionShape* Acquire(const Collider& c, const ShapeParams& p, const glm::vec3& scale, bool moving);
  /// An upright capsule: radius and cylinder length between the round ends, metres.
  btCollisionShape* AcquireCapsule(float radius, float length);
  /// A ball of this radius, metres.
  btCollisionShape* AcquireSphere(float radius);
  /// Gives one reference back; the shape is freed with its last. Null is ignored.
  void Release(btCollisionShape* shape);
  /// Distinct shapes alive.
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<const CollisionMesh> mesh;  // the triangles a mesh shape reads
    std::unique_ptr<btTriangleIndexVertexArray> array;
    int refs = 0;
  };
  btCollisionShape* Acquire(const ShapeKey& key, std::shared_ptr<const CollisionMesh> mesh);
  static Entry Build(const ShapeKey& key, std::shared_ptr<const CollisionMesh> mesh);

  std::map<ShapeKey, Entry> entries_;
  std::unordered_map<const btCollisionShape*, ShapeKey> keys_;
};

}  // namespace engine::internal
