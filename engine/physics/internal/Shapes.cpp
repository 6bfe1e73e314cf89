#include "engine/physics/internal/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine::internal {

float Volume(const ShapeParams& p, const glm::vec3& scale, const btCollisionShape* shape) {
  constexpr float kPi = 3.14159265f;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box:
      return std::abs(p.dims.x * p.dims.y * p.dims.z) * s.x * s.y * s.z;
    case ShapeParams::Kind::Sphere: {
      float r = p.dims.x * std::max({s.x, s.y, s.z});
      return 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Capsule: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      float r = c->getRadius(), h = 2 * c->getHalfHeight();
      return kPi * r * r * h + 4.f / 3.f * kPi * r * r * r;
    }
    case ShapeParams::Kind::Mesh: {
      btVector3 mn, mx;
      shape->getAabb(btTransform::getIdentity(), mn, mx);
      btVector3 d = mx - mn;
      return d.x() * d.y() * d.z();
    }
  }
  return 1.f;
}


BuiltShape BuildShape(const Collider& c, const ShapeParams& p, const glm::vec3& scale, bool moving) {
  BuiltShape out;
  glm::vec3 s = glm::abs(scale);
  switch (p.kind) {
    case ShapeParams::Kind::Box: {
      glm::vec3 half = glm::max(glm::abs(p.dims) * s * 0.5f, glm::vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
      out.shape = std::move(box);
      break;
    }
    case ShapeParams::Kind::Sphere:
      out.shape = std::make_unique<btSphereShape>(std::max(1e-3f, p.dims.x * std::max({s.x, s.y, s.z})));
      break;
    case ShapeParams::Kind::Capsule: {
      int dir = std::clamp(static_cast<int>(p.dims.z), 0, 2);
      float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float r = std::max(1e-3f, p.dims.x * across);
      float h = std::max(0.f, p.dims.y * s[dir] - 2 * r);
      if (dir == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (dir == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, h);
      else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      break;
    }
    case ShapeParams::Kind::Mesh: {
      auto* mc = dynamic_cast<const MeshCollider*>(&c);
      out.mesh = mc ? mc->mesh() : nullptr;
      if (!out.mesh || out.mesh->indices.size() < 3) {
        Log::Warning(Str("MeshCollider on \"", c.game_object()->name, "\" has no triangles"));
        return out;
      }
      if (moving) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : out.mesh->vertices) hull->addPoint(ToBt(v * scale), false);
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
      tri->setLocalScaling(ToBt(scale));
      out.shape = std::move(tri);
      break;
    }
  }
  return out;
}

}  // namespace engine::internal
