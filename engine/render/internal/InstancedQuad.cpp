/*
 * Draws many quads in one call from a fixed corner buffer and an instance buffer that is refilled
 * on each Draw. Make must come first, and its stride must equal the one given to Draw.
 */
#include "engine/render/internal/InstancedQuad.h"

#include <glm/glm.hpp>

namespace engine::gl {

void InstancedQuad::Make(GLsizei stride) {
  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &corners);
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instances);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The three vec4s sit at byte offsets 0, 16 and 32 of a record; divisor 1 advances them per
  // quad, not per corner.
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(1 + a);
    glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, stride, (void*)(a * sizeof(glm::vec4)));
    glVertexAttribDivisor(1 + a, 1);
  }
  glBindVertexArray(0);
}

void InstancedQuad::Draw(const void* records, GLsizei stride, GLsizei count) const {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // Refilling keeps the buffer's name, so the attribute pointers recorded by Make stay valid.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count) * stride, records, GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  glBindVertexArray(0);
}

void InstancedQuad::Release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (corners) glDeleteBuffers(1, &corners);
  if (instances) glDeleteBuffers(1, &instances);
  vao = corners = instances = 0;
}

}  // namespace engine::gl
