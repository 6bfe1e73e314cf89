#pragma once
// The passes drawn over the lit scene: camera-facing particle sprites, and interface quads.
// Internal to the renderer.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/ParticleSource.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/InstancedQuad.h"

namespace engine::gl {

class GpuResources;

class ParticlePass {
 public:
  /// Remembers the context's kind; the shader is built when the first sprites are drawn.
  bool Init(bool gles);
  /// Draws every registered source whose layer the mask holds, depth-tested without depth writes.
  /// Returns the draw calls made.
  int Draw(const glm::mat4& view, const glm::mat4& proj, int culling_mask, float exposure);
  void Release();

 private:
  struct SpriteInstance {
    glm::vec4 center_size;
    glm::vec4 color;
    glm::vec4 rotation_velocity;
  };
  /// Builds the program and buffers on first use; false (logged once) when they cannot be.
  bool Ready();
  bool gles_ = false, tried_ = false;
  GlProgram program_;
  InstancedQuad quad_;
  std::vector<ParticleSprite> sprites_;
  std::vector<SpriteInstance> upload_;
};

class UiPass {
 public:
  bool Init(bool gles);
  /// Draws UiBatch's quads over a `width` × `height` target. Returns the draw calls made.
  int Draw(int width, int height, GpuResources& gpu);
  void Release();

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  GlProgram program_;
  GLuint vao_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
