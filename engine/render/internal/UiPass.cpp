/*
 * Draws the pending interface quads over the current framebuffer. Init builds the program and
 * vertex layout that Draw relies on. Draw turns all quads into one vertex buffer, then issues one
 * call per run of neighbours sharing a texture and clip, which keeps their order and lets later
 * quads cover earlier ones. It returns the number of those calls.
 */
#include "engine/render/internal/OverlayPasses.h"

#include <cmath>

#include "engine/render/UiBatch.h"
#include "engine/render/internal/GpuResources.h"
#include "engine/render/internal/Shaders.h"

namespace engine::gl {

bool UiPass::Init(bool gles) {
  if (!program_.Build("interface", kUiVertex, kUiFragment, false, gles)) return false;
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers this buffer and layout, so Draw can refill the buffer without
  // setting the pointers again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
  glBindVertexArray(0);
  return true;
}

int UiPass::Draw(int width, int height, GpuResources& gpu) {
  const auto& quads = UiBatch::Pending();
  if (quads.empty()) return 0;
  vertices_.clear();
  for (const UiQuad& q : quads) {
    glm::vec2 c(q.rect.x + q.rect.z * 0.5f, q.rect.y + q.rect.w * 0.5f);
    glm::vec2 h(q.rect.z * 0.5f, q.rect.w * 0.5f);
    float r = q.rotation * 3.14159265f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    // Turns a corner, given as signs, about the quad's centre. A 100 by 40 quad at (10, 20) has
    // centre (60, 40); its (-1, -1) corner is (10, 20) unrotated and (80, -10) at 90 degrees.
    auto corner = [&](float sx, float sy, float u, float v) {
      glm::vec2 o(sx * h.x, sy * h.y);
      vertices_.push_back({c + glm::vec2(cs * o.x - sn * o.y, sn * o.x + cs * o.y), {u, v}, q.color});
    };
    // Two triangles without an index buffer; the draw offsets below depend on exactly six vertices
    // per quad.
    corner(-1, -1, q.uv.x, q.uv.y);
    corner(1, -1, q.uv.z, q.uv.y);
    corner(1, 1, q.uv.z, q.uv.w);
    corner(-1, -1, q.uv.x, q.uv.y);
    corner(1, 1, q.uv.z, q.uv.w);
    corner(-1, 1, q.uv.x, q.uv.w);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that it accumulates properly: half-transparent over
  // opaque stays 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("u_screenSize", glm::vec2(float(width), float(height)));
  program_.Set("u_texture", 0);
  glActiveTexture(GL_TEXTURE0);
  int calls = 0;
  size_t start = 0;
  while (start < quads.size()) {
    // Only neighbours merge, so textures A, A, B, A take three calls.
    size_t end = start + 1;
    while (end < quads.size() && quads[end].texture == quads[start].texture && quads[end].clip == quads[start].clip) ++end;
    const glm::vec4& clip = quads[start].clip;
    // A negative width or height means no clipping, while zero still clips and hides the run.
    if (clip.z >= 0.f && clip.w >= 0.f) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.z)), int(std::ceil(clip.w)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.StoreTexture(quads[start].texture));
    // Quads 2 to 4 (end is 5) start at vertex 12 and use 18 vertices.
    glDrawArrays(GL_TRIANGLES, GLint(start * 6), GLsizei((end - start) * 6));
    ++calls;
    start = end;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

void UiPass::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (buffer_) glDeleteBuffers(1, &buffer_);
  vao_ = buffer_ = 0;
}

}  // namespace engine::gl
