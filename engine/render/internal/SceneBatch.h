#pragma once
// The frame's mesh renderers gathered into instanced groups (same mesh, texture and shadow
// casting), with the per-instance data laid out for the lit and shadow shaders. Internal.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::gl {

class GpuResources;
struct GpuMesh;

/// Per-instance attributes 3..12 of the lit shader.
struct InstanceData {
  glm::vec4 model[4];
  glm::vec4 normal[3];
  glm::vec4 color;
  glm::vec4 params;  // smoothness, metallic, receive shadows, unused
  glm::vec4 emission;
};

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  const std::string* texture = nullptr;
  int layer = 0;
  bool cast = true;
  InstanceData data;
};

struct DrawGroup {
  GpuMesh* mesh = nullptr;
  GLuint texture = 0;
  int texture_mode = 0;
  bool cast = true;
  int first = 0;
  int count = 0;
};

class SceneBatch {
 public:
  /// Reads every enabled mesh renderer of the live scenes.
  void Gather();
  /// Builds groups of the items whose layer the mask holds and uploads their instance data.
  void Prepare(int culling_mask, GpuResources& gpu);
  /// Points the instance attributes of the bound VAO at a group's instances.
  void BindInstances(const DrawGroup& g) const;

  const std::vector<DrawGroup>& groups() const { return groups_; }
  const std::vector<DrawItem>& items() const { return items_; }
  bool any_caster() const { return any_caster_; }
  /// World-space box of the items prepared (for fitting shadows), valid when there are items.
  glm::vec3 lo{0.f}, hi{0.f};
  void Release();

 private:
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> order_;
  std::vector<InstanceData> upload_;
  std::vector<DrawGroup> groups_;
  GLuint buffer_ = 0;
  bool any_caster_ = false;
};

}  // namespace engine::gl
