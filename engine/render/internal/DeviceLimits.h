#pragma once
// What the renderer draws of a quality level on the device it runs on. Software rasterizers
// (llvmpipe, softpipe, SwiftShader) get the edge filter instead of multisampling, no anisotropy or
// bloom, fewer shadow filter taps and smaller shadow cascades: each of those costs them a large
// share of the frame. Internal to the renderer.
#include <string>

#include "engine/host/GraphicsQuality.h"

namespace engine::gl {

struct DeviceLimits {
  /// A CPU rasterizer.
  bool software = false;
  /// Most samples of a multisampled buffer (0: none).
  int max_samples = 0;
  /// Most anisotropy of texture filtering (1: none).
  float max_anisotropy = 1.f;

  /// Whether a GL_RENDERER string names a software rasterizer.
  static bool IsSoftwareRenderer(const std::string& renderer_name);
};

/// The settings actually drawn with.
struct AppliedQuality {
  /// Edge of one shadow cascade in texels (0: no shadows).
  int shadow_resolution = 0;
  /// Samples per pixel of the scene buffer (0: not multisampled).
  int samples = 0;
  /// Anisotropy of the material textures (1: none).
  int anisotropy = 1;
  /// Taps of the soft-shadow filter.
  int shadow_taps = 1;
  /// The post-process edge filter.
  bool edge_filter = false;
  /// Bloom.
  bool bloom = false;
  /// Screen-space ambient occlusion (else contact shade).
  bool ambient_occlusion = false;
};

/// Most shadow filter taps on a software rasterizer.
constexpr int kSoftwareShadowTaps = 1;
/// Largest shadow cascade edge on a software rasterizer: its cost goes with the texels cleared.
constexpr int kSoftwareShadowResolution = 1024;

AppliedQuality ApplyLimits(const DeviceLimits& device, const QualityLevel& level);

}  // namespace engine::gl
