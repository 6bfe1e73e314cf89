#pragma once
// Children in a row, left to right (see LineLayout.h).
#include "engine/ui/LineLayout.h"

namespace engine {

class RowLayout final : public LineLayout {
  ENGINE_COMPONENT(RowLayout)
 public:
  RowLayout() : LineLayout(0) {}
  static void Reflect(Reflector<RowLayout>& r) { ReflectLine(r); }
};

}  // namespace engine
