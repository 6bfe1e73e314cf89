#pragma once
// Bit masks over the 32 named layers of scene objects, for queries. The names themselves live in
// `Layers` (set by the content loader from the build's list); these are the query-side views of them.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/scene/Layers.h"

namespace engine {

class LayerMask {
 public:
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }
  /// The name of a layer 0..31 (empty for unnamed or out of range).
  static std::string LayerToName(int layer) { return Layers::LayerToName(layer); }
  /// The mask with the bits of the named layers set; unknown names are skipped with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// Replaces all layer names.
  static void SetNames(const std::array<std::string, 32>& names) { Layers::SetNames(names); }
  /// Back to the default names.
  static void ResetNames() { Layers::ResetNames(); }
};

}  // namespace engine
