#pragma once
// Children in a row, left to right (see HorizontalOrVerticalLayoutGroup.h).
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  static void Reflect(Reflector<HorizontalLayoutGroup>& r) { ReflectRowOrColumn(r); }
};

}  // namespace engine
