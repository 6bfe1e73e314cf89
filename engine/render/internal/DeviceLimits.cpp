#include "engine/render/internal/DeviceLimits.h"

#include <algorithm>

namespace engine::gl {

bool DeviceLimits::IsSoftwareRenderer(const std::string& name) {
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

AppliedQuality ApplyLimits(const DeviceLimits& device, const QualityLevel& level) {
  AppliedQuality a;
  a.samples = level.antiAliasing > 1 && !device.software ? std::min(level.antiAliasing, device.max_samples) : 0;
  if (a.samples < 2) a.samples = 0;
  a.anisotropy = device.software ? 1 : std::clamp(level.anisotropicFiltering, 1, std::max(1, int(device.max_anisotropy)));
  a.shadow_taps = std::clamp(level.shadowFilterTaps, 1, device.software ? kSoftwareShadowTaps : 16);
  a.shadow_resolution = std::clamp(level.shadowResolution, 0, device.software ? kSoftwareShadowResolution : 8192);
  // On graphics hardware the edge filter stands in where the level asks for multisampling the
  // device lacks. A software rasterizer draws it (in a cheaper form) only where the level has it:
  // even that costs it 15 to 25 ms a frame at 1280 x 720 (bench/RESULTS.md).
  a.edge_filter = level.edgeFilter || (!device.software && level.antiAliasing > 1 && a.samples == 0);
  a.bloom = level.bloom && !device.software;
  a.ambient_occlusion = level.ambientOcclusion && !device.software;
  return a;
}

}  // namespace engine::gl
