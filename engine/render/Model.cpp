/*
 * Gives an object its mesh by generator name and measures the world-space box around it. The mesh
 * is shared and read-only here, and the box is computed from the current transform on each call.
 */
#include "engine/render/Model.h"

#include "engine/core/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Model)

void Model::Reflect(Reflector<Model>& r) {
  r.Property("mesh", &Model::mesh_name, &Model::SetMeshName)
      .Field("material", &Model::material)
      .Field("castShadows", &Model::castShadows)
      .Field("receiveShadows", &Model::receiveShadows)
      .Field("highlight", &Model::highlight)
      .Field("handHeld", &Model::handHeld);
}

std::string Model::mesh_name() const {
  return mesh_ ? mesh_->name : std::string();
}

void Model::SetMeshName(std::string name) {
  if (name.empty()) {
    mesh_.reset();
    return;
  }
  // An unknown name has already replaced the old mesh with null when the warning is logged.
  mesh_ = PrimitiveMeshes::Get(name);
  if (!mesh_) {
    std::string where = scene_object() ? " on " + scene_object()->Path() : std::string();
    Log::Warning("no mesh generator named \"" + name + "\"" + where);
  }
}

Bounds Model::bounds() const {
  const glm::mat4 m = transform()->LocalToWorld();
  if (!mesh_) return {glm::vec3(m[3]), glm::vec3(0.f)};
  const Bounds& local = mesh_->bounds;
  glm::vec3 centre = glm::vec3(m * glm::vec4(local.center, 1.f));
  // Absolute axes give the box that encloses the turned one. A unit cube (extents 0.5) turned 45
  // degrees about y gets x extent 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
  glm::mat3 abs_basis(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
  return {centre, abs_basis * local.extents};
}

}  // namespace engine
