/*
 * Turns a collider's dimensions and object scale into a key and hands out one Bullet shape per
 * distinct key. The public entry points work out the sizes and end in the private Acquire, which
 * builds on a miss and takes a reference. A second map leads from the shape pointer back to its
 * key, so Release needs only the pointer; both maps must gain and lose entries together.
 */
#include "engine/physics/internal/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/SceneObject.h"

namespace engine::internal {

bool ShapeKey::operator<(const ShapeKey& o) const {
  auto tie = [](const ShapeKey& k) {
    return std::tuple(k.kind, k.extents.x, k.extents.y, k.extents.z, k.margin, k.mesh, k.hull);
  };
  return tie(*this) < tie(o);
}

btCollisionShape* ShapeCache::Acquire(const Collider& c, const ShapeParams& p, const glm::vec3& scale, bool moving) {
  ShapeKey key;
  key.kind = p.kind;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box: {
      glm::vec3 half = glm::max(glm::abs(p.dims) * s * 0.5f, glm::vec3(1e-3f));
      key.extents = half;
      // The margin is a quarter of the thinnest half extent, capped at 0.04: halves of 0.5 give
      // 0.04, a half of 0.02 gives 0.005. Bullet takes the margin out of the box's core, so it has
      // to stay below the half extents.
      key.margin = std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z}));
      return Acquire(key, nullptr);
    }
    case ShapeParams::Kind::Sphere:
      return AcquireSphere(std::max(1e-3f, p.dims.x * std::max({s.x, s.y, s.z})));
    case ShapeParams::Kind::Capsule: {
      int dir = std::clamp(static_cast<int>(p.dims.z), 0, 2);
      float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(1e-3f, p.dims.x * across);
      // dims.y is the full height, caps included: height 2 and radius 0.5 give a cylinder of 1. At
      // scale (2, 1, 1) along the y axis the radius becomes 1, the length drops to 0 and a ball
      // remains.
      key.extents = {r, std::max(0.f, p.dims.y * s[dir] - 2 * r), static_cast<float>(dir)};
      return Acquire(key, nullptr);
    }
    case ShapeParams::Kind::Mesh: {
      auto* mc = dynamic_cast<const MeshCollider*>(&c);
      std::shared_ptr<const CollisionMesh> mesh = mc ? mc->mesh() : nullptr;
      if (!mesh || mesh->indices.size() < 3) {
        Log::Warning(Str("MeshCollider on \"", c.scene_object()->name, "\" has no triangles"));
        return nullptr;
      }
      // Unlike the other kinds, a mesh keeps the sign of its scale, so a mirrored object gets its
      // own shape.
      key.extents = scale;
      // The raw pointer can serve as identity because the entry keeps the mesh alive, so the
      // address is not reused while the key exists.
      key.mesh = mesh.get();
      key.hull = moving;
      return Acquire(key, std::move(mesh));
    }
  }
  return nullptr;
}

btCollisionShape* ShapeCache::AcquireCapsule(float radius, float length) {
  ShapeKey key;
  key.kind = ShapeParams::Kind::Capsule;
  key.extents = {radius, length, 1.f};
  return Acquire(key, nullptr);
}

btCollisionShape* ShapeCache::AcquireSphere(float radius) {
  ShapeKey key;
  key.kind = ShapeParams::Kind::Sphere;
  key.extents = {radius, 0.f, 0.f};
  return Acquire(key, nullptr);
}

btCollisionShape* ShapeCache::Acquire(const ShapeKey& key, std::shared_ptr<const CollisionMesh> mesh) {
  // A NaN would break the ordering the map relies on, so the extents are checked before the
  // lookup.
  if (!std::isfinite(key.extents.x) || !std::isfinite(key.extents.y) || !std::isfinite(key.extents.z)) {
    Log::Warning("a collider's size or scale is not a number; it collides with nothing");
    return nullptr;
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    // A new entry starts at zero references; the increment below counts its first user too. On a
    // hit the passed mesh is dropped, as the entry already holds it.
    it = entries_.emplace(key, Build(key, std::move(mesh))).first;
    keys_.emplace(it->second.shape.get(), key);
  }
  ++it->second.refs;
  return it->second.shape.get();
}

void ShapeCache::Release(btCollisionShape* shape) {
  if (!shape) return;
  auto k = keys_.find(shape);
  if (k == keys_.end()) return;
  auto it = entries_.find(k->second);
  if (--it->second.refs > 0) return;
  keys_.erase(k);
  entries_.erase(it);
}

ShapeCache::Entry ShapeCache::Build(const ShapeKey& key, std::shared_ptr<const CollisionMesh> mesh) {
  Entry out;
  const glm::vec3& e = key.extents;
  switch (key.kind) {
    case ShapeParams::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(e));
      box->setMargin(key.margin);
      out.shape = std::move(box);
      break;
    }
    case ShapeParams::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(e.x);
      break;
    case ShapeParams::Kind::Capsule:
      if (e.z == 0.f)
        out.shape = std::make_unique<btCapsuleShapeX>(e.x, e.y);
      else if (e.z == 1.f)
        out.shape = std::make_unique<btCapsuleShape>(e.x, e.y);
      else
        out.shape = std::make_unique<btCapsuleShapeZ>(e.x, e.y);
      break;
    case ShapeParams::Kind::Mesh: {
      out.mesh = std::move(mesh);
      if (key.hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The scale is baked into the points; false puts off the bounds, which are computed once
        // after the loop.
        for (const glm::vec3& v : out.mesh->vertices) hull->addPoint(ToBt(v * e), false);
        hull->recalcLocalAabb();
        out.shape = std::move(hull);
        break;
      }
      btIndexedMesh m;
      m.m_numTriangles = static_cast<int>(out.mesh->indices.size() / 3);
      m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.mesh->indices.data());
      m.m_triangleIndexStride = 3 * sizeof(int);
      m.m_numVertices = static_cast<int>(out.mesh->vertices.size());
      m.m_vertexBase = reinterpret_cast<const unsigned char*>(out.mesh->vertices.data());
      m.m_vertexStride = sizeof(glm::vec3);
      m.m_indexType = PHY_INTEGER;
      m.m_vertexType = PHY_FLOAT;
      out.array = std::make_unique<btTriangleIndexVertexArray>();
      out.array->addIndexedMesh(m, PHY_INTEGER);
      auto tri = std::make_unique<btBvhTriangleMeshShape>(out.array.get(), true);
      // Bullet stores this scale in the vertex array, so each entry needs its own array even where
      // entries share a mesh.
      tri->setLocalScaling(ToBt(e));
      out.shape = std::move(tri);
      break;
    }
  }
  return out;
}

}  // namespace engine::internal
