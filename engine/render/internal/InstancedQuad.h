#pragma once
// A unit quad (two triangles, corners at ±0.5 in attribute 0) drawn once per instance, with an
// instance buffer whose records carry three vec4 attributes (1, 2 and 3). The contact shade's discs
// and the particle sprites are drawn this way. Internal to the renderer.
#include "engine/render/internal/GlApi.h"

namespace engine::gl {

struct InstancedQuad {
  GLuint vao = 0, corners = 0, instances = 0;

  /// Makes the buffers for instance records of `stride` bytes that start with three vec4s.
  void Make(GLsizei stride);
  /// Uploads `count` records of `stride` bytes and draws them; the program is the caller's.
  void Draw(const void* records, GLsizei stride, GLsizei count) const;
  void Release();
};

}  // namespace engine::gl
