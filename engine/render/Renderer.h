#pragma once
// The GL renderer the window backends drive: every enabled camera of the live scenes in drawing
// order (target-texture cameras first), particles, then the interface quads, into the window's
// framebuffer; screenshots draw the frame again into a buffer that can be read back. Headless
// runs never create it.
#include <cstdint>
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
  /// Shadow maps drawn in the last frame.
  int shadowPasses = 0;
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
