/*
 * Holds the layer names in one process-wide table and searches it by name or index.
 */
#include "engine/scene/Layers.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount> DefaultNames() {
  std::array<std::string, Layers::kCount> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}
// Built on first use, so static initialisers in other files can call it.
std::array<std::string, Layers::kCount>& Table() {
  static std::array<std::string, Layers::kCount> names = DefaultNames();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first unnamed slot, 3 by default.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Table()[i] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // A static, because the result is a reference that outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? Table()[layer] : none;
}

void Layers::SetNames(const std::array<std::string, kCount>& names) { Table() = names; }
void Layers::ResetNames() { Table() = DefaultNames(); }
const std::array<std::string, Layers::kCount>& Layers::Names() { return Table(); }

}  // namespace engine
