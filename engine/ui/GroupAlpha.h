#pragma once
// Fades and gates a whole element subtree: alpha multiplies everything drawn below, and the
// subtree can stop taking pointers or interaction.
#include "engine/scene/Component.h"

namespace engine {

class GroupAlpha final : public Component {
  ENGINE_COMPONENT(GroupAlpha)
 public:
  static void Reflect(Reflector<GroupAlpha>& r);

  /// Opacity of the subtree, 0..1.
  float alpha = 1.f;
  /// Controls below are not interactable when false.
  bool interactable = true;
  /// Graphics below are not raycast targets when false.
  bool takesPointers = true;
  /// Enclosing groups do not apply below this one.
  bool ignoreOuterGroups = false;
};

}  // namespace engine
