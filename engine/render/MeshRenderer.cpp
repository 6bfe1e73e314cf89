/*
 * Reflects the draw settings and derives the world box from the mesh's local one, without visiting
 * its vertices.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::Reflect(Reflector<MeshRenderer>& r) {
  r.Field("material", &MeshRenderer::material)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

Bounds MeshRenderer::bounds() const {
  const MeshFilter* filter = game_object()->GetComponent<MeshFilter>();
  const glm::mat4 m = transform()->LocalToWorld();
  if (!filter || !filter->mesh()) return {glm::vec3(m[3]), glm::vec3(0.f)};
  const Bounds& local = filter->mesh()->bounds;
  glm::vec3 centre = glm::vec3(m * glm::vec4(local.center, 1.f));
  // Absolute axes make the box enclose the turned one: extents of 0.5 turned 45 degrees about y
  // become 0.707 in x and z.
  glm::mat3 abs_basis(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])), glm::abs(glm::vec3(m[2])));
  return {centre, abs_basis * local.extents};
}

}  // namespace engine
