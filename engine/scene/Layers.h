#pragma once
// The 32 layer names (from content/build.json). Layer 2, "Ignore Raycast", is skipped by ray casts
// unless asked for.
#include <array>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int kCount = 32;
  /// The layer called `name`, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer ("" for unnamed or out-of-range layers).
  static const std::string& LayerToName(int layer);
  static void SetNames(const std::array<std::string, kCount>& names);
  /// Back to "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI" and empty names.
  static void ResetNames();
  static const std::array<std::string, kCount>& Names();
};

}  // namespace engine
