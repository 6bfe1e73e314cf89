/*
 * Draws particle sources as instanced quads, one draw call per visible source that has sprites.
 * Draw collects a source's sprites, orders them if blending needs it, packs them into upload_ and
 * hands them to quad_; both vectors are reused between sources.
 */
#include "engine/render/internal/OverlayPasses.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {

bool ParticlePass::Init(bool gles) {
  gles_ = gles;
  return true;
}

bool ParticlePass::Ready() {
  // After the first attempt a nonzero VAO is the record of success, so a failed shader isn't
  // rebuilt each frame.
  if (tried_) return quad_.vao != 0;
  tried_ = true;
  if (!program_.Build("particles", kParticleVertex, kParticleFragment, true, gles_)) {
    Log::Error("particles are not drawn: their shader does not build");
    return false;
  }
  quad_.Make(sizeof(SpriteInstance));
  return true;
}

int ParticlePass::Draw(const glm::mat4& view, const glm::mat4& proj, int culling_mask, float exposure) {
  const auto& sources = ParticleSource::All();
  if (sources.empty() || !Ready()) return 0;
  // Eye-space x and y axes in world space (rows of the view rotation).
  glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  // glm indexes columns first, so taking the same component of three columns reads a row.
  glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  glm::vec3 eye_axis(view[0][2], view[1][2], view[2][2]);
  float eye_offset = view[3][2];
  int calls = 0;
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  program_.Use();
  program_.Set("u_viewProj", proj * view);
  program_.Set("u_cameraRight", right);
  program_.Set("u_cameraUp", up);
  program_.Set("u_exposure", exposure);
  for (const ParticleSource* src : sources) {
    // The mask keeps the shift within 0 to 31.
    if (!(culling_mask & (1 << (src->layer() & 31)))) continue;
    sprites_.clear();
    src->CollectSprites(sprites_);
    if (sprites_.empty()) continue;
    bool additive = src->blend() == ParticleBlend::Additive;
    if (!additive) {  // far sprites first so nearer ones blend over them
      std::sort(sprites_.begin(), sprites_.end(), [&](const ParticleSprite& a, const ParticleSprite& b) {
        // Eye space looks down negative z, so ascending order is far to near: -10 comes before -2.
        // Additive sprites skip this, as their sum doesn't depend on order.
        return glm::dot(eye_axis, a.position) + eye_offset < glm::dot(eye_axis, b.position) + eye_offset;
      });
    }
    upload_.clear();
    for (const ParticleSprite& s : sprites_)
      upload_.push_back({glm::vec4(s.position, s.size), s.color, glm::vec4(s.rotation, s.velocity)});
    if (additive) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Alpha uses a source factor of one so an opaque target stays opaque: 0.5 over 1 gives 0.5 +
    // 0.5 = 1.
    program_.Set("u_shape", int(src->shape()));
    program_.Set("u_additive", additive ? 1 : 0);
    quad_.Draw(upload_.data(), sizeof(SpriteInstance), GLsizei(upload_.size()));
    ++calls;
  }
  // Depth writes must come back on, since a masked depth buffer also ignores glClear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

void ParticlePass::Release() {
  quad_.Release();
}

}  // namespace engine::gl
