#include "engine/render/internal/SceneBatch.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine::gl {

void SceneBatch::Gather() {
  items_.clear();
  World::ForEachLiveObject([this](GameObject& o) {
    if (!o.active_in_hierarchy()) return;
    MeshRenderer* r = o.GetComponent<MeshRenderer>();
    if (!r || !r->enabled()) return;
    MeshFilter* f = o.GetComponent<MeshFilter>();
    if (!f || !f->mesh()) return;
    DrawItem item;
    item.mesh = f->shared_mesh();
    item.texture = &r->material.texture;
    item.layer = o.layer;
    item.cast = r->castShadows;
    glm::mat4 m = o.transform()->LocalToWorld();
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    for (int i = 0; i < 4; ++i) item.data.model[i] = m[i];
    for (int i = 0; i < 3; ++i) item.data.normal[i] = glm::vec4(n[i], 0.f);
    const Material& mat = r->material;
    item.data.color = mat.color;
    item.data.params = {mat.smoothness, mat.metallic, r->receiveShadows ? 1.f : 0.f, 0.f};
    item.data.emission = glm::vec4(mat.emission, 0.f);
    items_.push_back(std::move(item));
  });
}

void SceneBatch::Prepare(int culling_mask, GpuResources& gpu) {
  order_.clear();
  for (const DrawItem& it : items_)
    if (culling_mask & (1 << (it.layer & 31))) order_.push_back(&it);
  std::sort(order_.begin(), order_.end(), [](const DrawItem* a, const DrawItem* b) {
    if (a->mesh->uid() != b->mesh->uid()) return a->mesh->uid() < b->mesh->uid();
    if (*a->texture != *b->texture) return *a->texture < *b->texture;
    return a->cast > b->cast;
  });
  upload_.clear();
  groups_.clear();
  any_caster_ = false;
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  for (size_t i = 0; i < order_.size(); ++i) {
    const DrawItem* it = order_[i];
    const DrawItem* prev = i ? order_[i - 1] : nullptr;
    if (!prev || prev->mesh->uid() != it->mesh->uid() || *prev->texture != *it->texture || prev->cast != it->cast) {
      DrawGroup g;
      g.mesh = gpu.Mesh(it->mesh);
      g.texture = gpu.MaterialTexture(*it->texture);
      g.texture_mode = it->texture->empty() ? 0 : (*it->texture == "grid" ? 2 : 1);
      g.cast = it->cast;
      g.first = int(i);
      groups_.push_back(g);
    }
    groups_.back().count++;
    any_caster_ = any_caster_ || it->cast;
    upload_.push_back(it->data);
    // The instance's box corners widen the scene box used to fit the sun's view.
    glm::mat4 m(it->data.model[0], it->data.model[1], it->data.model[2], it->data.model[3]);
    const Bounds& b = it->mesh->bounds;
    glm::vec3 c = glm::vec3(m * glm::vec4(b.center, 1.f));
    glm::vec3 e = glm::abs(glm::mat3(m)[0]) * b.extents.x + glm::abs(glm::mat3(m)[1]) * b.extents.y +
                  glm::abs(glm::mat3(m)[2]) * b.extents.z;
    lo = glm::min(lo, c - e);
    hi = glm::max(hi, c + e);
  }
  std::erase_if(groups_, [](const DrawGroup& g) { return g.mesh == nullptr; });
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(upload_.size() * sizeof(InstanceData)), upload_.data(), GL_STREAM_DRAW);
}

void SceneBatch::BindInstances(const DrawGroup& g) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const size_t base = size_t(g.first) * sizeof(InstanceData);
  for (GLuint a = 0; a < 10; ++a)
    glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), (void*)(base + a * sizeof(glm::vec4)));
}

void SceneBatch::Release() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
  items_.clear();
  order_.clear();
  groups_.clear();
}

}  // namespace engine::gl
