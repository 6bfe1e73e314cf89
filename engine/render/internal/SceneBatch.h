#pragma once
// The frame's mesh renderers gathered into instanced groups (same mesh, texture and shadow
// casting) for a camera, and into lists of the shadow casters each of the sun's views can see,
// with the per-instance data laid out for the lit and shadow shaders. Internal.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"

namespace engine::gl {

class GpuResources;
struct GpuMesh;

/// Per-instance attributes 3..13 of the lit shader; colours linear.
struct InstanceData {
  glm::vec4 model[4];
  glm::vec4 normal[3];
  glm::vec4 color;
  glm::vec4 params;  // smoothness, metallic, receive shadows, highlight exponent
  glm::vec4 emission;
  glm::vec4 highlight;  // rim colour, strength
};

/// An sRGB colour in linear light (the approximate 2.2 curve the shaders used to apply).
glm::vec3 LinearColor(const glm::vec3& srgb);

struct DrawItem {
  std::shared_ptr<const Mesh> mesh;
  const std::string* texture = nullptr;
  int layer = 0;
  bool cast = true;
  /// Drawn after the world in the hand's depth range.
  bool hand = false;
  /// See-through (glass): drawn blended after the opaque world.
  bool transparent = false;
  /// The model drawn (an identity across frames, never followed).
  const void* owner = nullptr;
  /// World-space box around the mesh.
  Bounds bounds;
  InstanceData data;
};

/// Which part of a camera's drawing a group belongs to, in drawing order.
enum class DrawPass { Opaque, Transparent, Hand };

struct DrawGroup {
  GpuMesh* mesh = nullptr;
  GLuint texture = 0, normal_map = 0;
  /// Metres a repeat when the texture tiles over the faces (0: the mesh's coordinates).
  float tile_metres = 0.f;
  /// How far the normal map turns the surface (0: untextured).
  float relief = 0.f;
  DrawPass pass = DrawPass::Opaque;
  bool cast = true;
  int first = 0;
  int count = 0;
};

class SceneBatch {
 public:
  /// Reads every enabled mesh renderer of the live scenes.
  void Gather();
  /// Groups the items whose layer the mask holds for a camera and forgets earlier caster lists.
  void Prepare(int culling_mask, GpuResources& gpu);
  /// Lists the prepared casters whose box meets the clip volume of `view_proj` (one of the sun's
  /// views), grouped by mesh; returns the list's index for `casters`.
  int AddCasterList(const glm::mat4& view_proj);
  /// A digest of a caster list's instances (their poses): equal while nothing in it changed.
  uint64_t ListHash(int list) const;
  /// Uploads the instance data of the camera's groups and every caster list.
  void Upload();
  /// Points the instance attributes of the bound VAO at a group's instances.
  void BindInstances(const DrawGroup& g) const;

  const std::vector<DrawGroup>& groups() const { return groups_; }
  const std::vector<DrawGroup>& casters(int list) const { return caster_lists_[size_t(list)]; }
  const std::vector<DrawItem>& items() const { return items_; }
  bool any_caster() const { return any_caster_; }
  /// World-space box of the prepared casters (for fitting shadows), valid when there is one.
  glm::vec3 casters_lo{0.f}, casters_hi{0.f};
  void Release();

 private:
  std::vector<DrawItem> items_;
  std::vector<const DrawItem*> order_;
  std::vector<InstanceData> upload_;
  std::vector<DrawGroup> groups_;
  std::vector<std::vector<DrawGroup>> caster_lists_;
  GLuint buffer_ = 0;
  bool any_caster_ = false;
};

}  // namespace engine::gl
