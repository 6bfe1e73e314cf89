#pragma once
// The GL renderer the window backends drive: every enabled camera of the live scenes in drawing
// order (target-texture cameras first): the sun's shadows, the lit models, contact shade under the
// props, the sky with its sun and clouds, see-through models, particles, the hand-held models in a
// depth range of their own; then screen-space occlusion, bloom and the edge filter where the
// quality level has them, and the interface quads, into the window's framebuffer. Screenshots draw the frame again into a
// buffer that can be read back. Headless runs never create it. Software rasterizers get shader
// variants of their own (docs/ARCHITECTURE.md, "Rendering").
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;

struct RenderStats {
  /// GL draw calls of the last frame (shadows, meshes, sky, particles, interface).
  int drawCalls = 0;
  /// Mesh instances drawn by the cameras of the last frame (shadow passes not counted).
  int instances = 0;
  /// Triangles submitted by the cameras of the last frame.
  long triangles = 0;
  /// Cameras drawn in the last frame.
  int cameras = 0;
  /// Shadow cascades drawn in the last frame (a kept cascade is not drawn again).
  int shadowPasses = 0;
  /// Contact-shade discs drawn under props in the last frame.
  int contactDiscs = 0;
  /// Whether the last frame went through the post-process pass (edge filter, bloom).
  bool postProcess = false;
  bool edgeFilter = false;
  bool bloom = false;
  bool ambientOcclusion = false;
  /// Instances drawn into the near and the far shadow cascade in the last frame.
  int cascadeInstances[2] = {0, 0};
  /// What the last frame drew with of the quality level (software renderers draw with less):
  /// samples per pixel (0: no multisampling), texture anisotropy (1: none), shadow filter taps
  /// (0: no shadows).
  int samples = 0;
  int anisotropy = 1;
  int shadowFilterTaps = 0;
};

class Renderer {
 public:
  /// What lies below a point: casts down from `from` up to `reach` metres against solid colliders
  /// and gives the surface's point and normal; false when nothing is there. Set by the layer that
  /// owns physics; without one no contact shade is drawn.
  using GroundProbe = std::function<bool(const glm::vec3& from, float reach, glm::vec3& point, glm::vec3& normal)>;
  static void SetGroundProbe(GroundProbe probe);
  /// Sets up with the current GL context (OpenGL 3.3 core, or ES 3.0 when `gles`); false with a
  /// log line when the shaders cannot be built.
  static bool Initialise(bool gles);
  static bool initialised();
  /// Frees every GL object; the context must still be current.
  static void Shutdown();
  /// Draws a frame of `width` × `height` pixels into the default framebuffer (the window's, which
  /// needs a depth buffer).
  static void RenderFrame(int width, int height);
  /// The last frame as RGBA8, rows top first, drawn again from the current state (call it before
  /// anything changes, as screenshots do); false when nothing was drawn yet.
  static bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  /// What `camera` sees, alone (no other camera, no interface), drawn into a picture of `width` ×
  /// `height` pixels of its own (the camera's field of view at the picture's aspect) and read back
  /// as RGBA8, rows top first: a save's picture. False before Initialise.
  static bool DrawView(Camera& camera, int width, int height, std::vector<uint8_t>& rgba);
  static const RenderStats& stats();
  /// Whether the GL context draws on the CPU (llvmpipe, softpipe, SwiftShader); false before
  /// Initialise.
  static bool software();
};

}  // namespace engine
