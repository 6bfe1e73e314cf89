/*
 * Turns the world's enabled models into instanced draw groups and shadow caster lists that share
 * one instance buffer. Gather fills items_ for the frame, Prepare sorts and groups them for a
 * camera, and AddCasterList appends each sun view's casters behind the camera's instances. Upload
 * must follow the last list, and BindInstances then selects a group's slice. The order_ pointers
 * refer into items_, so a new Gather requires a new Prepare.
 */
#include "engine/render/internal/SceneBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Model.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/internal/Frustum.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine::gl {

// Negative channels are raised to 0 because pow is undefined for them; 0.5 becomes about 0.218.
glm::vec3 LinearColor(const glm::vec3& srgb) { return glm::pow(glm::max(srgb, glm::vec3(0.f)), glm::vec3(2.2f)); }

void SceneBatch::Gather() {
  items_.clear();
  World::ForEachLiveObject([this](SceneObject& o) {
    if (!o.active_in_hierarchy()) return;
    Model* r = o.Get<Model>();
    if (!r || !r->enabled() || !r->mesh()) return;
    DrawItem item;
    item.mesh = r->shared_mesh();
    // This points at the model's own string, so the model must outlive the use of items_ in
    // Prepare.
    item.texture = &r->material.texture;
    item.layer = o.layer;
    item.owner = r;
    item.hand = r->handHeld;
    item.cast = r->castShadows && !item.hand;
    item.transparent = ProceduralTextures::IsTransparent(r->material.texture);
    glm::mat4 m = o.transform()->LocalToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 scales
    // a normal's x by 0.5.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int i = 0; i < 4; ++i) item.data.model[i] = m[i];
    for (int i = 0; i < 3; ++i) item.data.normal[i] = glm::vec4(n[i], 0.f);
    item.bounds = r->bounds();
    const Material& mat = r->material;
    item.data.color = glm::vec4(LinearColor(glm::vec3(mat.color)), item.transparent ? std::clamp(mat.color.a, 0.f, 1.f) : 1.f);
    // The exponent runs from 2 at smoothness 0 through 64 at 0.5 to 2048 at 1.
    const float shininess = std::exp2(10.f * std::clamp(mat.smoothness, 0.f, 1.f) + 1.f);
    item.data.params = {mat.smoothness, mat.metallic, r->receiveShadows ? 1.f : 0.f, shininess};
    item.data.emission = glm::vec4(LinearColor(mat.emission), 0.f);
    item.data.highlight = glm::vec4(LinearColor(glm::vec3(r->highlight)), std::clamp(r->highlight.a, 0.f, 1.f));
    items_.push_back(std::move(item));
  });
}

void SceneBatch::Prepare(int culling_mask, GpuResources& gpu) {
  order_.clear();
  for (const DrawItem& it : items_)
    if (culling_mask & (1 << (it.layer & 31))) order_.push_back(&it);
  auto pass_of = [](const DrawItem* d) {
    // Hand wins over transparent, so see-through held models still land in the Hand pass.
    return d->hand ? DrawPass::Hand : d->transparent ? DrawPass::Transparent : DrawPass::Opaque;
  };
  std::sort(order_.begin(), order_.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (pass_of(a) != pass_of(b)) return pass_of(a) < pass_of(b);
    // Casters (props, structures) before the rest (grounds, which cast nothing): what stands on
    // the ground is drawn first, so the ground's hidden pixels fail the depth test unshaded.
    if (a->cast != b->cast) return a->cast > b->cast;
    if (a->mesh->uid() != b->mesh->uid()) return a->mesh->uid() < b->mesh->uid();
    // Names are compared by content, so models with equal texture names can share a group.
    return *a->texture < *b->texture;
  });
  upload_.clear();
  groups_.clear();
  caster_lists_.clear();
  any_caster_ = false;
  // The box starts inside out, so the first caster sets both corners.
  casters_lo = glm::vec3(1e30f);
  casters_hi = glm::vec3(-1e30f);
  for (size_t i = 0; i < order_.size(); ++i) {
    const DrawItem* it = order_[i];
    const DrawItem* prev = i ? order_[i - 1] : nullptr;
    // A group ends where a sort key changes. The keys here must match those of the sort, or equal
    // items would be split over several groups.
    if (!prev || pass_of(prev) != pass_of(it) || prev->mesh->uid() != it->mesh->uid() ||
        *prev->texture != *it->texture || prev->cast != it->cast) {
      DrawGroup g;
      g.mesh = gpu.Mesh(it->mesh);
      const GpuResources::MaterialMaps maps = gpu.MaterialTextures(*it->texture);
      g.texture = maps.color;
      g.normal_map = maps.normal;
      g.tile_metres = ProceduralTextures::TileMetres(*it->texture);
      g.relief = it->texture->empty() ? 0.f : 1.f;
      g.pass = pass_of(it);
      g.cast = it->cast;
      // Every ordered item is pushed to upload_, so index i means the same instance in order_ and
      // upload_.
      g.first = int(i);
      groups_.push_back(g);
    }
    groups_.back().count++;
    upload_.push_back(it->data);
    if (!it->cast) continue;
    any_caster_ = true;
    casters_lo = glm::min(casters_lo, it->bounds.min());
    casters_hi = glm::max(casters_hi, it->bounds.max());
  }
  // Erasing waits until the loop is done because groups_.back() takes the counts. The dropped
  // groups' instances stay in upload_, which keeps the other first values right.
  std::erase_if(groups_, [](const DrawGroup& g) { return g.mesh == nullptr; });
}

// Call after Prepare. Adding a list can move the earlier ones, so take references from casters()
// only once all lists are added.
int SceneBatch::AddCasterList(const glm::mat4& view_proj) {
  const Frustum frustum(view_proj);
  std::vector<DrawGroup>& list = caster_lists_.emplace_back();
  // Casters of one mesh follow each other in the sorted order; their textures do not matter here.
  for (const DrawGroup& g : groups_) {
    if (!g.cast) continue;
    // Neighbouring groups with one mesh merge: three instances with one texture and two with
    // another become one group of five if all are in view.
    if (list.empty() || list.back().mesh != g.mesh) {
      DrawGroup c = g;
      c.first = int(upload_.size());
      c.count = 0;
      list.push_back(c);
    }
    for (int i = g.first; i < g.first + g.count; ++i) {
      if (!frustum.Intersects(order_[size_t(i)]->bounds)) continue;
      // Visible casters are copied to the end of upload_, so each list group is contiguous even
      // when some of its instances are culled.
      upload_.push_back(order_[size_t(i)]->data);
      list.back().count++;
    }
  }
  std::erase_if(list, [](const DrawGroup& g) { return g.count == 0; });
  return int(caster_lists_.size()) - 1;
}

// Mixes in each mesh's address and the bytes of each model matrix, in order. Colours and other
// instance data don't affect the result, and the addresses make it meaningful only within one run.
uint64_t SceneBatch::ListHash(int list) const {
  uint64_t h = 1469598103934665603ull;
  for (const DrawGroup& g : caster_lists_[size_t(list)]) {
    h = (h ^ uint64_t(reinterpret_cast<uintptr_t>(g.mesh))) * 1099511628211ull;
    for (int i = g.first; i < g.first + g.count; ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(&upload_[size_t(i)].model[0]);
      for (size_t b = 0; b < sizeof(glm::vec4) * 4; ++b) h = (h ^ p[b]) * 1099511628211ull;
    }
  }
  return h;
}

void SceneBatch::Upload() {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(InstanceData)), upload_.data(), GL_STREAM_DRAW);
}

void SceneBatch::BindInstances(const DrawGroup& g) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // The offset goes into the pointers, so this must run again for each group. InstanceData is
  // eleven vec4s, 176 bytes, so first = 5 starts at byte 880.
  const size_t base = size_t(g.first) * sizeof(InstanceData);
  for (GLuint a = 0; a < 11; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)(base + a * sizeof(glm::vec4)));
}

void SceneBatch::Release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  items_.clear();
  order_.clear();
  groups_.clear();
  caster_lists_.clear();
}

}  // namespace engine::gl
