#pragma once
// Contact shade, the cheap form of ambient occlusion: a soft dark disc on whatever a prop stands
// on (the ground, the prop below it), found with the ground probe and multiplied over the lit
// scene, fainter and wider as the prop rises. Probes are kept while a prop stays where it was.
// Internal to the renderer.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/InstancedQuad.h"

namespace engine::gl {

struct DrawItem;

class ContactShade {
 public:
  /// Remembers the context's kind; the shader is built when the first discs are drawn.
  bool Init(bool gles);
  /// Finds the discs of this frame's props (items that cast shadows and are small enough).
  void Gather(const std::vector<DrawItem>& items, const Renderer::GroundProbe& probe);
  /// Multiplies the discs over the bound target, depth-tested against the drawn world. Returns
  /// the draw calls made.
  int Draw(const glm::mat4& view_proj);
  void Release();
  int discs() const { return int(discs_.size()); }

 private:
  struct Disc {
    glm::vec4 center_radius;
    glm::vec4 axis_strength;
    glm::vec4 normal;
  };
  struct Probe {
    glm::vec3 from{0.f};
    float reach = 0.f;
    bool hit = false;
    glm::vec3 point{0.f}, normal{0.f, 1.f, 0.f};
    long frame = 0;
  };
  /// Builds the program and buffers on first use; false (logged once) when they cannot be.
  bool Ready();
  bool gles_ = false, tried_ = false;
  GlProgram program_;
  InstancedQuad quad_;
  std::vector<Disc> discs_;
  std::unordered_map<const void*, Probe> probes_;
  long frame_ = 0;
};

}  // namespace engine::gl
