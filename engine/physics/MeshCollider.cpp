/*
 * Holds the triangles of a mesh collider, set from code or taken from a named primitive. SetMesh
 * filters and stores a new mesh and raises the version; mesh() prefers that mesh and falls back to
 * a shared, cached primitive. Params folds the same state into one key by which a changed mesh can
 * be told from the old one.
 */
#include "engine/physics/MeshCollider.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(MeshCollider)

void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
  r.Field("isTrigger", &MeshCollider::isTrigger).Field("shape", &MeshCollider::shape);
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  auto m = std::make_shared<CollisionMesh>();
  m->vertices = std::move(vertices);
  size_t dropped = 0;
  // Triangles are checked whole: with 4 vertices, 0 1 4 is dropped and 0 1 2 kept. One or two
  // leftover indices are not read, but still cause the warning.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    bool ok = true;
    for (int k = 0; k < 3; ++k) ok = ok && indices[i + k] >= 0 && size_t(indices[i + k]) < m->vertices.size();
    if (!ok) {
      ++dropped;
      continue;
    }
    m->indices.insert(m->indices.end(), indices.begin() + i, indices.begin() + i + 3);
  }
  if (dropped || indices.size() % 3)
    Log::Warning(Str("MeshCollider on \"", scene_object() ? scene_object()->name : std::string("?"),
                     "\": dropped ", dropped, " triangles with bad indices"));
  mesh_ = std::move(m);
  ++version_;
}

std::shared_ptr<const CollisionMesh> MeshCollider::mesh() const {
  if (mesh_) return mesh_;
  if (shape.empty()) return nullptr;
  auto p = Primitive(shape);
  if (!p) return nullptr;
  return p;
}

// The hash part stays below 0.5, so it cannot reach the next version: version 3 with remainder
// 1024 gives 3.125. Set triangles add nothing, as the name is then ignored.
ShapeParams MeshCollider::Params() const {
  // The primitive's name is folded into the version so a change of `shape` rebuilds too.
  float key = static_cast<float>(version_) + (mesh_ ? 0.f : static_cast<float>(std::hash<std::string>()(shape) % 4096) / 8192.f);
  return {ShapeParams::Kind::Mesh, glm::vec3(0.f), {key, 0.f, 0.f}};
}

std::shared_ptr<const CollisionMesh> MeshCollider::Primitive(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const CollisionMesh>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto m = std::make_shared<CollisionMesh>();
  if (name == "cube") {
    // Bits 0, 1 and 2 of the corner number pick the side in x, y and z: corner 5 is (.5, -.5, .5).
    for (int i = 0; i < 8; ++i) m->vertices.push_back({(i & 1) ? .5f : -.5f, (i & 2) ? .5f : -.5f, (i & 4) ? .5f : -.5f});
    m->indices = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  } else if (name == "plane") {
    m->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // This winding makes the face normals point to +y; swapping two indices of a triangle would
    // turn it over.
    m->indices = {0, 2, 1, 0, 3, 2};
  } else if (name == "ramp") {
    // Bottom at y = -0.5, rising from the back edge (z = -0.5) to a 1 m high front edge.
    m->vertices = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f}, {-.5f, -.5f, .5f}, {-.5f, .5f, .5f}, {.5f, .5f, .5f}};
    m->indices = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2};
  } else {
    Log::Warning(Str("MeshCollider: unknown primitive \"", name, "\""));
    // Caching null makes an unknown name warn only once.
    cache[name] = nullptr;
    return nullptr;
  }
  cache[name] = m;
  return m;
}

}  // namespace engine
