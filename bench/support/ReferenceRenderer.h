#pragma once
// The bare reference renderer the render benchmarks compare against: its own SDL window and GL
// context, one program, one directional light with one 2048² shadow map fitted around the whole
// scene, one hardware-filtered shadow tap, instanced draws straight into the window. No textures,
// sky, fog, cascades, interface or intermediate buffers: the least a renderer can do to show the
// same meshes lit and shadowed.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <vector>

#include "bench/support/ReferenceScene.h"

namespace bench {

class ReferenceRenderer {
 public:
  ReferenceRenderer() = default;
  ~ReferenceRenderer();
  ReferenceRenderer(const ReferenceRenderer&) = delete;
  ReferenceRenderer& operator=(const ReferenceRenderer&) = delete;

  /// Opens a `width` × `height` window with an OpenGL 3.3 core context and builds the shaders and
  /// the shadow map; false with a message on stderr when it cannot.
  bool Open(int width, int height);
  /// Makes this renderer's context current (the benchmark switches between it and the engine's).
  void MakeCurrent();
  /// Uploads the meshes and instances to draw (replacing earlier ones).
  void Load(const ReferenceScene& scene);
  /// Draws the shadow map and the lit scene into the window and shows it.
  void DrawFrame();

 private:
  struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
    GLsizei index_count = 0, count = 0, casters = 0;
  };
  void Release();

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int width_ = 0, height_ = 0;
  GLuint lit_ = 0, shadow_ = 0;
  GLuint shadow_fbo_ = 0, shadow_map_ = 0;
  std::vector<MeshBuffers> meshes_;
  glm::mat4 view_proj_{1.f}, light_view_proj_{1.f};
  glm::vec3 to_sun_{0.f}, sun_color_{1.f};
};

}  // namespace bench
