#pragma once
// The sun's shadow map: two cascades side by side in one 16-bit depth texture, the near slice of
// the camera's view and the rest up to the shadow distance, each drawn with only the casters its
// view of the sun can see. A cascade is kept from frame to frame, and drawn again only when the
// camera has moved a step (a tenth of the near cascade's width, a fifth of the far one's) or the
// sun turned, or a caster it holds moved, came or went (the far cascade catches up with moved
// casters every few frames). Internal to the renderer.
#include "engine/render/internal/GlApi.h"
#include <glm/glm.hpp>

namespace engine {
class Camera;
struct RenderStats;
}  // namespace engine

namespace engine::gl {

class GlProgram;
class SceneBatch;

class ShadowMap {
 public:
  static constexpr int kCascades = 2;
  /// Frames the far cascade waits, at most, before it shows casters that moved.
  static constexpr int kFarCasterFrames = 4;

  ShadowMap() = default;
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Makes the texture `size` texels per cascade edge.
  void Ensure(int size);
  /// Fits both cascades to the camera's view up to `distance` metres and adds each one's caster
  /// list to the batch (lists 0 and 1).
  void Fit(const Camera& cam, const glm::vec3& to_sun, float distance, SceneBatch& batch);
  /// Draws the casters into the cascades that changed, with the depth-only program.
  void Draw(const SceneBatch& batch, GlProgram& depth_program, RenderStats& stats);
  /// Forgets the kept cascades (the next Draw draws both).
  void Invalidate() { valid_[0] = valid_[1] = false; }
  /// Frees the GL objects (the context must be current).
  void Release();

  GLuint texture() const { return depth_; }
  int size() const { return size_; }
  /// World to the near cascade's texture coordinates and depth.
  const glm::mat4& sample_matrix() const { return sample_[0]; }
  /// The far cascade's coordinates from the near one's: far = near * scale + offset (both views
  /// share the sun's rotation).
  glm::vec3 far_scale{1.f}, far_offset{0.f};
  /// About one texel of each cascade, metres.
  float texel_world[kCascades] = {0.f, 0.f};
  /// Metres from the camera where the far cascade takes over, and where shadows end.
  float split = 0.f, distance = 0.f;

 private:
  void FitCascade(int cascade, float near_plane, float far_plane, const Camera& cam, const glm::vec3& to_sun,
                  const SceneBatch& batch);

  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
  glm::mat4 light_view_proj_[kCascades];
  glm::mat4 sample_[kCascades];
  /// What each kept cascade was fitted to and drawn with.
  bool valid_[kCascades] = {false, false};
  bool dirty_[kCascades] = {true, true};
  glm::vec3 centre_[kCascades], to_sun_[kCascades];
  float radius_[kCascades] = {0.f, 0.f};
  uint64_t casters_[kCascades] = {0, 0};
  /// Frames a cascade has shown its casters where they were, not where they are.
  int waited_[kCascades] = {0, 0};
};

}  // namespace engine::gl
