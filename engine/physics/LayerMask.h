#pragma once
// Bit masks over the 32 named layers of scene objects, for queries. The names themselves live in
// `Layers` (engine/scene), which the content loader fills from the build's list.
#include <initializer_list>
#include <string_view>

#include "engine/scene/Layers.h"

namespace engine {

class LayerMask {
 public:
  /// The mask with the bits of the named layers set; unknown names are skipped with a warning.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
