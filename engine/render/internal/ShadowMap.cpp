#include "engine/render/internal/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/SceneBatch.h"
#include "engine/scene/SceneObject.h"

namespace engine::gl {

// Zeroing the names makes a second call harmless and makes the next Ensure build everything again.
void ShadowMap::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

void ShadowMap::Ensure(int size) {
  if (fbo_ && size_ == size) return;
  Release();
  Invalidate();
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits: half the memory of 24 to clear, fill and sample every frame, and fine enough over a
  // cascade's depth range for the slope-scaled offset to keep faces free of acne.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size * kCascades, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("the shadow map is incomplete");
}

void ShadowMap::FitCascade(int cascade, float near_plane, float far_plane, const Camera& cam, const glm::vec3& to_sun,
                           const SceneBatch& batch) {
  // The slice as a sphere (so turning the camera does not resize the view), snapped to whole
  // texels (so moving it does not make edges crawl).
  float t = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.f, 179.f)) * 0.5f);
  float aspect = cam.aspect();
  const glm::vec3 pos = cam.transform()->position();
  const glm::quat rot = cam.transform()->rotation();
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {near_plane, far_plane})
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f}) corners[k++] = pos + rot * glm::vec3(sx * t * aspect * d, sy * t * d, d);
  glm::vec3 centre(0.f);
  for (auto& c : corners) centre += c * 0.125f;
  float radius = 0.f;
  for (auto& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius * 2.f) * 0.5f;
  // A margin of one step around the slice, so that a kept cascade still covers it after the camera
  // moved less than a step.
  const float step = radius * (cascade == 0 ? 0.1f : 0.2f);
  radius += step;
  if (valid_[cascade] && radius_[cascade] == radius && glm::length(centre_[cascade] - centre) < step &&
      glm::dot(to_sun_[cascade], to_sun) > 0.99999f) {
    dirty_[cascade] = false;
    return;
  }
  valid_[cascade] = true;
  dirty_[cascade] = true;
  centre_[cascade] = centre;
  radius_[cascade] = radius;
  to_sun_[cascade] = to_sun;

  // Casters outside the slice may still throw shadows into it: reach back over the casters' box.
  float back = 20.f;
  if (batch.any_caster()) {
    glm::vec3 half = (batch.casters_hi - batch.casters_lo) * 0.5f;
    back = std::max(back, glm::length(half) + glm::length((batch.casters_hi + batch.casters_lo) * 0.5f - centre));
  }
  back = std::min(back, 500.f);
  glm::vec3 up = std::abs(to_sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(centre + to_sun * back, centre, up);
  glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.f, back + radius);
  glm::mat4 vp = proj * view;
  glm::vec4 origin = vp * glm::vec4(0, 0, 0, 1);
  float half_size = float(size_) * 0.5f;
  glm::vec2 o = glm::vec2(origin) * half_size;
  glm::vec2 offset = (glm::round(o) - o) / half_size;
  proj[3][0] += offset.x;
  proj[3][1] += offset.y;
  light_view_proj_[cascade] = proj * view;
  // Clip space to the cascade's half of the atlas.
  glm::mat4 bias = glm::translate(glm::mat4(1.f), glm::vec3((0.5f + float(cascade)) / kCascades, 0.5f, 0.5f)) *
                   glm::scale(glm::mat4(1.f), glm::vec3(0.5f / kCascades, 0.5f, 0.5f));
  sample_[cascade] = bias * light_view_proj_[cascade];
  texel_world[cascade] = 2.f * radius / float(size_);
}

void ShadowMap::Fit(const Camera& cam, const glm::vec3& to_sun, float shadow_distance, SceneBatch& batch) {
  float near_plane = std::max(cam.nearClipPlane, 0.01f);
  float far_plane = std::clamp(shadow_distance, near_plane + 0.2f, std::max(cam.farClipPlane, near_plane + 0.2f));
  split = std::min(far_plane * 0.5f, std::max(near_plane + 0.1f, far_plane * 0.18f));
  distance = far_plane;
  FitCascade(0, near_plane, split, cam, to_sun, batch);
  FitCascade(1, split * 0.9f, far_plane, cam, to_sun, batch);
  for (int c = 0; c < kCascades; ++c) {
    const uint64_t casters = batch.ListHash(batch.AddCasterList(light_view_proj_[c]));
    // A caster that moves is redrawn at once near the camera; far away, where a shadow is a few
    // pixels, every kFarCasterFrames frames (a prop rolling in the distance would otherwise redraw
    // the whole far cascade every frame). A refitted cascade is drawn at once either way.
    if (dirty_[c] || c == 0) {
      dirty_[c] = dirty_[c] || casters != casters_[c];
    } else if (casters != casters_[c]) {
      dirty_[c] = ++waited_[c] >= kFarCasterFrames;
    }
    if (dirty_[c]) {
      casters_[c] = casters;
      waited_[c] = 0;
    }
  }
  const glm::mat4& n = sample_[0];
  const glm::mat4& f = sample_[1];
  for (int row = 0; row < 3; ++row) {
    const glm::vec3 nr(n[0][row], n[1][row], n[2][row]), fr(f[0][row], f[1][row], f[2][row]);
    far_scale[row] = glm::length(fr) / std::max(glm::length(nr), 1e-12f);
    far_offset[row] = f[3][row] - far_scale[row] * n[3][row];
  }
}

void ShadowMap::Draw(const SceneBatch& batch, GlProgram& depth_program, RenderStats& stats) {
  for (int c = 0; c < kCascades; ++c)
    for (const DrawGroup& g : batch.casters(c)) stats.cascadeInstances[c] += g.count;
  if (!dirty_[0] && !dirty_[1]) return;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glDepthMask(GL_TRUE);
  if (dirty_[0] && dirty_[1]) {
    // The whole atlas at once: a scissored clear is a drawn quad on software rasterizers, a
    // shader of its own to compile before the first frame.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glEnable(GL_SCISSOR_TEST);
    for (int c = 0; c < kCascades; ++c) {
      if (!dirty_[c]) continue;
      glScissor(c * size_, 0, size_, size_);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Only faces turned to the sun: the sun's view has no mirror, so they wind counter-clockwise.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.f);
  depth_program.Use();
  for (int c = 0; c < kCascades; ++c) {
    if (!dirty_[c]) continue;
    dirty_[c] = false;
    stats.shadowPasses++;
    glViewport(c * size_, 0, size_, size_);
    depth_program.Set("u_lightViewProj", light_view_proj_[c]);
    for (const DrawGroup& g : batch.casters(c)) {
      glBindVertexArray(g.mesh->vao);
      batch.BindInstances(g);
      glDrawElementsInstanced(GL_TRIANGLES, g.mesh->index_count, GL_UNSIGNED_INT, nullptr, g.count);
      stats.drawCalls++;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
}

}  // namespace engine::gl
