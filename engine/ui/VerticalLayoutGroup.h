#pragma once
// Children in a column, top to bottom (see HorizontalOrVerticalLayoutGroup.h).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  static void Reflect(Reflector<VerticalLayoutGroup>& r) { ReflectRowOrColumn(r); }
};

}  // namespace engine
