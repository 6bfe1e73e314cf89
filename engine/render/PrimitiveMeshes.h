#pragma once
// The named mesh generators content refers to. Sizes follow the usual conventions:
//   "cube"     1 × 1 × 1, centred
//   "sphere"   diameter 1, centred
//   "capsule"  height 2 along y, radius 0.5, centred
//   "cylinder" height 2 along y, diameter 1, centred
//   "plane"    10 × 10 in XZ, facing +y, at y = 0
//   "quad"     1 × 1 in XY, facing -z
//   "cone"     base diameter 1 at y = -0.5, apex at y = +0.5
//   "ramp"     a wedge in the unit cube: full height at +z, sloping down to the bottom edge at -z
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

class PrimitiveMeshes {
 public:
  /// The shared mesh of a generator name, or null when no generator has that name.
  static std::shared_ptr<const Mesh> Get(std::string_view name);
  /// Every generator name.
  static const std::vector<std::string_view>& Names();
};

}  // namespace engine
