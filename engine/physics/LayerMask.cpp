/*
 * Builds a layer mask from names, with bit n standing for layer n: layers 1 and 3 give 10, and an
 * empty list gives 0.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = Layers::NameToLayer(n);
    if (layer < 0) {
      Log::Warning(Str("LayerMask::GetMask: no layer is called \"", n, "\""));
      continue;
    }
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
