/*
 * Turns small shadow-casting props into soft dark discs on the surface below them. Gather runs
 * once a frame: it probes under each prop, reusing the last answer while the prop stays put, and
 * fills the disc list. Draw then multiplies that list over the scene in one instanced call, so it
 * needs Gather first and the lit world's depth already in the target.
 */
#include "engine/render/internal/ContactShade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {
namespace {

/// Props up to this size (metres, the box's longest edge) get a disc; bigger things are the map.
constexpr float kMaxPropSize = 5.f;

}  // namespace

bool ContactShade::Init(bool gles) {
  gles_ = gles;
  return true;
}

// Tries the build only once, so a failing shader is logged a single time and later calls just
// report whether the quad exists.
bool ContactShade::Ready() {
  if (tried_) return quad_.vao != 0;
  tried_ = true;
  if (!program_.Build("contact", kContactVertex, kContactFragment, false, gles_)) {
    Log::Error("contact shade is not drawn: its shader does not build");
    return false;
  }
  quad_.Make(sizeof(Disc));
  return true;
}

void ContactShade::Gather(const std::vector<DrawItem>& items, const Renderer::GroundProbe& probe) {
  discs_.clear();
  ++frame_;
  if (!probe) return;
  for (const DrawItem& it : items) {
    if (!it.cast || it.hand || it.transparent) continue;
    const glm::vec3 lo = it.bounds.min(), hi = it.bounds.max();
    const glm::vec3 size = hi - lo;
    if (std::max(size.x, std::max(size.y, size.z)) > kMaxPropSize) continue;
    const float footprint = 0.5f * std::sqrt(size.x * size.x + size.z * size.z);
    // From just inside the prop's bottom, so the ray leaves the prop and meets what is below.
    const glm::vec3 from((lo.x + hi.x) * 0.5f, lo.y + std::min(0.02f, size.y * 0.25f), (lo.z + hi.z) * 0.5f);
    // A prop 1 m by 1 m has a footprint of 0.71 and a reach of 1.46 m. Resting on the ground it
    // gets strength 0.55 and radius 0.88; with a gap of 0.73 m, strength 0.275 and radius 1.24.
    const float reach = footprint * 2.f + 0.05f;
    Probe& q = probes_[it.owner];
    // Frame 0 marks a new entry, as frame_ is at least 1 here. Comparing with the last probed
    // position lets slow drift add up until it passes 1 cm.
    if (q.frame == 0 || glm::length(q.from - from) > 0.01f || std::abs(q.reach - reach) > 0.01f) {
      q.from = from;
      q.reach = reach;
      q.hit = probe(from, reach, q.point, q.normal);
    }
    // Stamped before the hit test, so a prop with nothing below it keeps its entry too and is not
    // probed again each frame.
    q.frame = frame_;
    if (!q.hit) continue;
    const float gap = std::max(0.f, lo.y - q.point.y);
    const float strength = 0.55f * std::clamp(1.f - gap / reach, 0.f, 1.f);
    if (strength <= 0.01f) continue;
    const glm::vec3 n = glm::normalize(q.normal);
    // Crossing with a nearly parallel vector would give almost zero length to normalize, so a
    // normal close to z uses x instead.
    glm::vec3 axis = glm::cross(n, std::abs(n.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0));
    axis = glm::normalize(glm::cross(axis, n));
    const float radius = footprint * (1.25f + gap / reach);
    discs_.push_back({glm::vec4(q.point, radius), glm::vec4(axis, strength), glm::vec4(n, 0.f)});
  }
  // Forget props gone from the scene.
  for (auto it = probes_.begin(); it != probes_.end();) it = it->second.frame != frame_ ? probes_.erase(it) : std::next(it);
}

int ContactShade::Draw(const glm::mat4& view_proj) {
  if (discs_.empty() || !Ready()) return 0;
  glEnable(GL_BLEND);
  // The result is source times destination: a source of 0.5 halves what is there.
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the discs towards the viewer so they do not flicker against the surface they lie on.
  glPolygonOffset(-1.f, -4.f);
  program_.Use();
  program_.Set("u_viewProj", view_proj);
  quad_.Draw(discs_.data(), sizeof(Disc), GLsizei(discs_.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  return 1;
}

void ContactShade::Release() {
  quad_.Release();
  discs_.clear();
  probes_.clear();
}

}  // namespace engine::gl
