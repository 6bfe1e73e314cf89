#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, 32> DefaultNames() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = DefaultNames();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning(Str("LayerMask::GetMask: no layer is called \"", n, "\""));
      continue;
    }
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetNames(const std::array<std::string, 32>& names) { Names() = names; }
void LayerMask::ResetNames() { Names() = DefaultNames(); }

}  // namespace engine
