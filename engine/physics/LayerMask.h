#pragma once
// The 32 named layers of scene objects and bit masks over them, for queries.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer 0..31 (empty for unnamed or out of range).
  static std::string LayerToName(int layer);
  /// The mask with the bits of the named layers set; unknown names are skipped with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// Replaces all layer names (the content loader calls this with the build's names).
  static void SetNames(const std::array<std::string, 32>& names);
  /// Back to "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI" and empty names.
  static void ResetNames();
};

}  // namespace engine
