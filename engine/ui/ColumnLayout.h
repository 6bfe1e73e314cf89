#pragma once
// Children in a column, top to bottom (see LineLayout.h).
#include "engine/ui/LineLayout.h"

namespace engine {

class ColumnLayout final : public LineLayout {
  ENGINE_COMPONENT(ColumnLayout)
 public:
  ColumnLayout() : LineLayout(1) {}
  static void Reflect(Reflector<ColumnLayout>& r) { ReflectLine(r); }
};

}  // namespace engine
