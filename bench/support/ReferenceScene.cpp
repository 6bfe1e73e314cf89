/*
 * Flattens the engine's active world into plain arrays that can be drawn without it. One pass over
 * the live objects groups instances by the mesh they share and grows a world box around them; the
 * camera and sun are read afterwards.
 */
#include "bench/support/ReferenceScene.h"

#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace bench {

using namespace engine;

ReferenceScene ReferenceScene::FromWorld() {
  ReferenceScene s;
  std::map<const Mesh*, size_t> slot;
  s.lo = glm::vec3(1e30f);
  s.hi = glm::vec3(-1e30f);
  World::ForEachLiveObject([&](SceneObject& o) {
    if (!o.active_in_hierarchy()) return;
    const Model* r = o.Get<Model>();
    if (!r || !r->enabled() || !r->mesh()) return;
    const Mesh* mesh = r->mesh();
    // The first object with a mesh extends both lists together, so meshes[i] and instances[i] stay
    // paired; later ones reuse the index.
    auto [it, added] = slot.emplace(mesh, s.meshes.size());
    if (added) {
      ReferenceMesh m;
      for (const MeshVertex& v : mesh->vertices)
        m.vertices.insert(m.vertices.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z});
      m.indices = mesh->indices;
      s.meshes.push_back(std::move(m));
      s.instances.emplace_back();
    }
    ReferenceInstance inst;
    inst.model = o.transform()->LocalToWorld();
    // Power 2.2 makes the colour linear: 0.5 becomes about 0.22.
    inst.color = glm::pow(glm::vec3(r->material.color), glm::vec3(2.2f));
    inst.cast = r->castShadows;
    s.instances[it->second].push_back(inst);
    const Bounds b = r->bounds();
    s.lo = glm::min(s.lo, b.center - b.extents);
    s.hi = glm::max(s.hi, b.center + b.extents);
  });
  if (Camera* cam = Camera::Main()) {
    s.view = cam->view_matrix();
    s.projection = cam->projection_matrix();
  }
  if (Light* sun = Light::Sun()) {
    s.to_sun = -sun->transform()->forward();
    s.sun_color = glm::pow(glm::vec3(sun->color), glm::vec3(2.2f)) * sun->intensity;
  }
  // The struct's default direction is not unit length either, so this runs with or without a sun.
  s.to_sun = glm::normalize(s.to_sun);
  return s;
}

}  // namespace bench
