#pragma once
// Graphics quality levels: "Very Low", "Low", "Medium", "High", "Very High", "Ultra" (indices 0..5).
// Each sets shadow resolution, distance and softness, multisampling or the edge filter, texture
// anisotropy, bloom, ambient occlusion and the render scale; the renderer reads the current level every frame, so a
// change shows on the next frame. On a software rasterizer the renderer draws with less than the
// level asks (no multisampling, anisotropy, bloom or screen-space occlusion, fewer shadow filter
// taps, cheaper shader variants), since those cost it whole frames. bench/RESULTS.md has
// the table of what each level draws and costs.
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
  std::string name;
  /// Shadow map edge in texels; 0 turns the sun's shadows off.
  int shadowResolution = 2048;
  /// Metres from the camera within which shadows are drawn.
  float shadowDistance = 60.f;
  /// Taps of the soft-shadow filter (1 is a hard edge).
  int shadowFilterTaps = 12;
  /// Samples per pixel of multisample antialiasing (0 or 1 is none).
  int antiAliasing = 4;
  /// The 3D scene is drawn at this fraction of the window size and scaled up; the interface is not.
  float renderScale = 1.f;
  /// Most samples per texel of anisotropic texture filtering (1 is none), for surfaces seen at a
  /// slant such as the ground ahead.
  int anisotropicFiltering = 8;
  /// A post-process filter that smooths the scene's edges (where multisampling is not drawn).
  bool edgeFilter = false;
  /// A soft glow around flames, lamps and the sun's glints (graphics hardware only).
  bool bloom = false;
  /// Screen-space ambient occlusion where objects meet (graphics hardware only; elsewhere props get
  /// the cheaper contact shade on what they stand on).
  bool ambientOcclusion = false;
};

class GraphicsQuality {
 public:
  /// The level names, lowest first.
  static const std::vector<std::string>& names();
  static int count();
  /// The current level index; 4 ("Very High") until set.
  static int index();
  /// Switches level; out-of-range indices are clamped with a warning.
  static void Set(int level);
  /// The settings of the current level.
  static const QualityLevel& current();
  static const QualityLevel& level(int index);
};

}  // namespace engine
